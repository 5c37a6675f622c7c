#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>

#include "app/commands/report_format.h"
#include "engine/explore/story_explorer.h"

namespace app {

// `kadry explore GAME [--steps N] [--seed S] [--states N] [--per-frame N]
// [--format F] [--verbose]`: the game played with no window by every way a
// user could go, then by a random walk.
struct ExploreRequest {
  std::filesystem::path game{};
  int64_t steps = 0;  // of the random walk after the exploration
  uint32_t seed = 1;  // of the walk's choices and of its random lists
  engine::ExploreLimits limits;
  ReportFormat format = ReportFormat::Text;
  bool verbose = false;  // what the run held of memory and files, for the player's developers
};

// Plays what the request asks and reports to `out` what it explored, then
// each error the player would show, at the frame's line of the frame list
// with the shortest way to it found as presses, then the frames never
// reached. Status 0 when the player showed no error, 1 when it did, 2 when
// the game cannot be found or has no frame to play (why goes to `err`).
int RunExplore(const ExploreRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
