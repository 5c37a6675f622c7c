/*
 * Loads the frame list into the lookup tables of the checked lists and warns of each line that
 * repeats a name. Names are compared without tabs, and every distinct one gets a frame number in
 * order of first appearance. The warnings wait until all lines are read, since they tell which
 * line is the last of its name.
 */
#include "engine/check_context.h"
#include "engine/file_services.h"
#include "engine/game_names.h"
#include "platform/files/text_list.h"

namespace engine {

// One slot per distinct frame, so the lists must be filled before this is made.
LineMessage::LineMessage(const CheckedLists& lists, CheckReport& report, Make make)
    : lists_(lists), report_(report), make_(std::move(make)), made_(lists.firstLines.size()) {}

// Makes the text once per frame and hands it out again while the line is spelled the same. Lines
// of one frame may differ in tabs, and the text quotes the line as written, so another spelling
// makes a new one.
CheckReport::Kept LineMessage::operator()(int line) {
  const std::string& written = lists_.frames[static_cast<size_t>(line)];
  const int frame = lists_.frameOfLine[static_cast<size_t>(line)];
  Made& made = made_[static_cast<size_t>(frame)];
  if (!made.text || *made.written != written) made = {&written, report_.Keep(make_(written, frame))};
  return *made.text;
}

bool ReadFrameList(CheckContext& context, CheckedLists& lists) {
  const std::optional<std::string> bytes = context.files.ReadText(kFrameListFile);
  if (!bytes) {
    context.Report().Add(kFrameListFile, 0, CheckLevel::Error, "is missing: the game cannot start");
    return false;
  }
  lists.frames = platform::SplitTextList(*bytes);
  if (lists.frames.empty()) {
    context.Report().Add(kFrameListFile, 0, CheckLevel::Error, "names no frame: the game cannot start");
    return false;
  }
  lists.frameOfLine.reserve(lists.frames.size());
  // Each line may be told of three times: as a name again, as reached by
  // nothing and as leading nowhere. Room that is not filled costs nothing.
  context.Report().Reserve(3 * lists.frames.size());
  std::vector<int> repeated;
  for (size_t i = 0; i < lists.frames.size(); ++i) {
    const int line = static_cast<int>(i);
    const auto frame = static_cast<int>(lists.firstLines.size());
    const auto [named, added] =
        lists.frameByName.try_emplace(StripTabs(lists.frames[i]), CheckedLists::Named{line, frame});
    lists.frameOfLine.push_back(named->second.frame);
    if (added) {
      lists.firstLines.push_back(line);
    } else {
      named->second.lastLine = line;
      repeated.push_back(line);
    }
  }
  std::vector<int> lastLines(lists.firstLines.size());
  for (const auto& [name, named] : lists.frameByName) lastLines[static_cast<size_t>(named.frame)] = named.lastLine;
  // A random list that names the frame goes to the last of its lines.
  const auto again = [&context, &lists, &lastLines](bool atTheLast) {
    return LineMessage(lists, context.Report(), [&lists, &lastLines, atTheLast](const std::string& written, int frame) {
      const auto at = static_cast<size_t>(frame);
      return "names \"" + written + "\" again (first on line " + std::to_string(lists.firstLines[at] + 1) +
             "): a random list that names it goes to " +
             (atTheLast ? std::string("this line") : "line " + std::to_string(lastLines[at] + 1));
    });
  };
  LineMessage atTheLast = again(true);
  LineMessage before = again(false);
  for (const int line : repeated) {
    const bool last = lastLines[static_cast<size_t>(lists.frameOfLine[static_cast<size_t>(line)])] == line;
    context.Report().Add(kFrameListFile, line + 1, CheckLevel::Warning, last ? atTheLast(line) : before(line));
  }
  return true;
}

}  // namespace engine
