#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/check/check_report.h"
#include "engine/explore/story_explorer.h"

namespace app {

// One press of a way through the game, in UTF-8: New game (no frame), or at
// a frame (its line of the frame list, from 1) an answer, the message or a
// scene object, with the random list's line it drew (from 1; 0 for none).
struct ExplorePress {
  std::string frame;
  int line = 0;
  std::string press;  // "New game", "answer 1", "the message", "graphic object 0"
  std::string text;   // an answer's text as the window showed it
  int listLine = 0;
};

// What the explorer found, at a line of the game's frame list: the message
// in UTF-8, and the shortest way to it found.
struct ExploreFinding {
  int line = 0;  // of the frame list; 0 before any frame
  engine::CheckLevel level = engine::CheckLevel::Error;
  std::string message;
  std::vector<ExplorePress> presses;
};

struct ExploreWalk {
  int64_t steps = 0;
  uint32_t seed = 0;
  int64_t newGames = 0;
};

struct ExploreReport {
  engine::ExploreLimits limits;
  engine::ExploreSummary explored;
  std::optional<ExploreWalk> walk;
  std::vector<ExploreFinding> findings;
  std::optional<std::string> usage;  // the developers' figures, with --verbose

  int Count(engine::CheckLevel level) const;
};

// The report for a person: how far the exploration went and what would
// raise it, then "file:line: level: message" for each finding with its
// presses below it, one to a line, then the counts. The frame list is named
// joined to the game folder as typed (see TypedGameFolder).
void PrintExploreText(const ExploreReport& report, const std::string& typedFolder, std::ostream& out);

// The same as JSON: {"explored": {...}, "walk": {...} or null, "findings":
// [{"file", "line", "level", "message", "presses": [{"frame", "line",
// "press", "text", "listLine"}...]}...], "summary": {"errors", "warnings"}}.
void PrintExploreJson(const ExploreReport& report, const std::string& typedFolder, std::ostream& out);

}  // namespace app
