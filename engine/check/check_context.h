#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/check/check_probes.h"
#include "engine/check/check_report.h"
#include "engine/check/checked_files.h"
#include "engine/check/game_check.h"
#include "engine/check/story_graph.h"

namespace engine {

// The game's lists, read once before the frames are checked and only read
// afterwards, by every thread that checks frames. Lines of the frame list
// that name one frame (its name without tabs) share its folder, and so its
// check: each frame is checked once, at the first line that names it.
struct CheckedLists {
  CheckedLists() = default;
  CheckedLists(const CheckedLists&) = delete;
  CheckedLists& operator=(const CheckedLists&) = delete;

  struct Named {
    int lastLine = 0;  // where a random list that names the frame goes
    int frame = 0;     // its place in firstLines
  };
  // Names are looked up as the lines hold them, without a copy.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::string frameList;                 // its bytes, which the lines are views of
  std::vector<std::string_view> frames;  // the lines of the frame list
  std::unordered_map<std::string, Named, NameHash, std::equal_to<>> frameByName;  // by a name without tabs
  std::vector<int> firstLines;         // the first line of each frame, in order
  std::vector<int> frameOfLine;        // each line's frame: its place in firstLines
  std::vector<std::string> variables;  // the names of "Переменные.txt" the player reads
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

// The target of a way that leads to the line after the one it is taken
// from: the message of a frame with no target of its own.
inline constexpr int kNextLine = -1;

// The frame being checked: its folder ("Кадры\Маяк") and the ways its
// answers, message and objects lead on, from the first line that names it.
struct FrameUnderCheck {
  int index = 0;  // that line
  std::string folder;
  std::string message;
  bool exists = true;  // a missing folder is reported once, as such
  std::vector<StoryWay> ways;

  void Lead(int to, WayKind kind, std::string label) { ways.push_back({index, to, kind, std::move(label)}); }
};

// A finding's message about lines of the frame list that depends only on
// the frame a line names and on how the line writes that name: made once
// and kept by the report for every such line, for a frame list of a million
// lines may name each frame thousands of times.
class LineMessage {
 public:
  using Make = std::function<std::string(std::string_view written, int frame)>;
  LineMessage(const CheckedLists& lists, CheckReport& report, Make make);
  CheckReport::Kept operator()(int line);

 private:
  struct Made {
    std::string_view written;
    std::optional<CheckReport::Kept> text;
  };
  const CheckedLists& lists_;
  CheckReport& report_;
  Make make_;
  std::vector<Made> made_;  // the last one made for each frame
};

// Where a way of a frame leads when the frame is shown at `line`: the line
// after it for kNextLine, which is past the last line when `line` is the last.
inline int WayTo(const StoryWay& way, int line) { return way.to == kNextLine ? line + 1 : way.to; }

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

// A line of a file of the game, where a finding about something else is told.
struct LineOf {
  std::string file;
  int line = 0;
};

// What a finding about a missing file adds when a file on disk beside it is
// a slip of the keyboard away (see CheckedFiles::NearMiss): "; Фонн.jpg is
// there, one letter off: rename it", or nothing. `readAsItself` tells the
// names the game reads by those names.
std::string NearMissFix(CheckContext& context, std::string_view name,
                        const std::function<bool(const std::string&)>& readAsItself,
                        std::string_view fix = "rename it");

// Reports a picture that `shownBy` shows and that is larger than the player
// reads or does not show, at the picture; one that is missing or no regular
// file, at `readAt`, the line that makes the game read it (at the picture
// when that has no line). Whether the picture is missing or no regular file.
bool CheckPicture(CheckContext& context, const std::string& name, const std::string& shownBy, const LineOf& readAt);

// The names a frame folder may hold whatever its profile files say (letter
// case aside).
bool IsFixedFrameFile(const std::string& name);

// Reads the frame list into `lists` and reports a line that names a frame
// again; false when the game cannot start.
bool ReadFrameList(CheckContext& context, CheckedLists& lists);
// Reports each line of the frame list that nothing reaches from the first
// and each that leads nowhere; which lines are reached.
std::vector<bool> CheckReach(CheckContext& context, const std::vector<FrameUnderCheck>& frames);
// The frames and ways as the story's map shows them.
void MapStory(const CheckContext& context, const std::vector<FrameUnderCheck>& frames, const std::vector<bool>& reached,
              StoryGraph& story);

// Checks every frame of the list once, on as many threads as the machine has
// cores, and adds their findings to the report in the order of the list, as
// one thread checking the lines in turn would have: a line that names a
// frame again has the findings of the frame's first line that are about
// that line of the frame list. The frames come back in the order of
// firstLines.
std::vector<FrameUnderCheck> CheckFrames(const std::filesystem::path& folder, CheckProbes& probes,
                                         const CheckedLists& lists, CheckReport& report, const CheckProgress& progress);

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
