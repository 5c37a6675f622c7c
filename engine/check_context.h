#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/check_probes.h"
#include "engine/check_report.h"
#include "engine/checked_files.h"
#include "engine/story_graph.h"

namespace engine {

// The game's lists, read once before the frames are checked and only read
// afterwards, by every thread that checks frames.
struct CheckedLists {
  std::vector<std::string> frames;         // the lines of the frame list
  std::map<std::string, int> frameByName;  // a name without tabs -> the last line of that name
  std::vector<std::string> variables;      // the lines of "Переменные.txt"
};

// What a part of the game checker works with: its thread's view of the
// game's files and its report, the game's lists, and the readers of
// pictures and sounds.
struct CheckContext {
  CheckedFiles& files;
  CheckProbes& probes;
  const CheckedLists& lists;

  CheckReport& Report() { return files.Report(); }
  int FrameCount() const { return static_cast<int>(lists.frames.size()); }
};

// The frame being checked: its folder ("Кадры\Маяк") and the ways its
// answers, message and objects lead on.
struct FrameUnderCheck {
  int index = 0;
  std::string folder;
  std::string message;
  bool exists = true;  // a missing folder is reported once, as such
  std::vector<StoryWay> ways;

  void Lead(int to, WayKind kind, std::string label) { ways.push_back({index, to, kind, std::move(label)}); }
};

// One way on from a frame: a fixed target read from a profile file and the
// random list the player reads when there is none.
struct WayOn {
  std::string what;  // "answer 1", in messages
  WayKind kind = WayKind::Answer;
  std::string label;                 // on the story's map
  std::string file;                  // the profile file of the target
  int line = 0;                      // the target's line, 0 when it has none
  std::optional<std::string> value;  // the target as written, when there is one
  std::string randomList;            // the file name in the frame folder
};

// Where a way on leads: nowhere, nowhere because of a target already
// reported, or somewhere (a target or a random list).
enum class WayState { None, BadTarget, Leads };

// Reports a target that is not a line of the frame list and a random list
// that is never read, is empty or names no frame; adds the frames the way
// leads to.
WayState CheckWayOn(CheckContext& context, FrameUnderCheck& frame, const WayOn& way);

// Reports a picture the frame shows that is missing or does not show.
void CheckPicture(CheckContext& context, const std::string& name, const std::string& shownBy);

// Checks every frame of the list, on as many threads as the machine has
// cores, and adds their findings to the report in the order of the list, as
// one thread checking the frames in turn would have.
std::vector<FrameUnderCheck> CheckFrames(const std::filesystem::path& folder, CheckProbes& probes,
                                         const CheckedLists& lists, CheckReport& report);

// The parts of the check of one frame, each over its own files.
FrameUnderCheck CheckFrame(CheckContext& context, int index);
void CheckObjects(CheckContext& context, FrameUnderCheck& frame);
void CheckFrameVariables(CheckContext& context, const FrameUnderCheck& frame);
void CheckStrayFiles(CheckContext& context, const FrameUnderCheck& frame);
// Reports the first line of a frame's text, laid out as the player lays it
// out, that is wider than its label's place.
void CheckTextFits(CheckContext& context, const std::string& file, int line, FrameText text, std::string_view value,
                   std::string_view besideAsRead);
// Reports each "?name?" of a text that names no variable; the player leaves
// it as written.
void CheckPlaceholders(CheckContext& context, const std::string& file, int line, std::string_view text,
                       const std::string& what);

}  // namespace engine
