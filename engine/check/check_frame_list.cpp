/*
 * Reads the frame list and builds the tables by which the other checks go from a line to its frame
 * and back. ReadFrameList keeps the bytes, splits them into lines and gives up on a list that is
 * unreadable, too long or empty; then FindFrames numbers the frames and TellNamesAgain reports the
 * repeated names. LineMessage makes the text of a finding and shares it between lines of one
 * frame. Its table is sized by the frames found, so it can be made only after FindFrames has run.
 */
#include "engine/check/check_context.h"
#include "engine/file_services.h"
#include "engine/game_words.h"
#include "platform/files/text_list.h"
#include "platform/text/message_cut.h"

namespace engine {

LineMessage::LineMessage(const CheckedLists& lists, CheckReport& report, Make make)
    : lists_(lists), report_(report), make_(std::move(make)), made_(lists.firstLines.size()) {}

CheckReport::Kept LineMessage::operator()(int line) {
  const std::string_view written = lists_.frames[static_cast<size_t>(line)];
  const int frame = lists_.frameOfLine[static_cast<size_t>(line)];
  Made& made = made_[static_cast<size_t>(frame)];
  // One text is held for each frame, that of the spelling met last. Two lines "a" share a text; a
  // line with "a" and a tab replaces it, and a later "a" is made and kept anew.
  if (!made.text || made.written != written) made = {written, report_.Keep(kFrameListFile, make_(written, frame))};
  return *made.text;
}

namespace {

// The frame each line names, and the first line of each frame.
void FindFrames(CheckedLists& lists) {
  lists.frameOfLine.reserve(lists.frames.size());
  for (size_t i = 0; i < lists.frames.size(); ++i) {
    const std::string_view written = lists.frames[i];
    const bool tabbed = written.find('\t') != std::string_view::npos;
    const std::string stripped = tabbed ? StripTabs(written) : std::string();
    const std::string_view name = tabbed ? std::string_view(stripped) : written;
    auto named = lists.frameByName.find(name);
    const auto line = static_cast<int>(i);
    if (named == lists.frameByName.end()) {
      // The number of a new frame is the size of firstLines before its line is pushed, so that
      // frameOfLine can index firstLines. Lines a, b, a give frameOfLine 0, 1, 0 and firstLines 0,
      // 1, and the last line of a becomes 2.
      named =
          lists.frameByName.emplace(name, CheckedLists::Named{line, static_cast<int>(lists.firstLines.size())}).first;
      lists.firstLines.push_back(line);
    }
    named->second.lastLine = line;
    lists.frameOfLine.push_back(named->second.frame);
  }
}

// Each line that names a frame again, and where a random list that names
// the frame goes: the last of its lines.
void TellNamesAgain(CheckContext& context, const CheckedLists& lists) {
  std::vector<int> lastLines(lists.firstLines.size());
  for (const auto& [name, named] : lists.frameByName) lastLines[static_cast<size_t>(named.frame)] = named.lastLine;
  const auto again = [&context, &lists, &lastLines](bool atTheLast) {
    return LineMessage(lists, context.Report(), [&lists, &lastLines, atTheLast](std::string_view written, int frame) {
      const auto at = static_cast<size_t>(frame);
      return "names " + platform::QuotedForMessage(written) + " again (first on line " +
             std::to_string(lists.firstLines[at] + 1) + "): a random list that names it goes to " +
             (atTheLast ? std::string("this line") : "line " + std::to_string(lastLines[at] + 1));
    });
  };
  LineMessage atTheLast = again(true);
  LineMessage before = again(false);
  for (size_t i = 0; i < lists.frames.size(); ++i) {
    const auto frame = static_cast<size_t>(lists.frameOfLine[i]);
    const auto line = static_cast<int>(i);
    if (lists.firstLines[frame] == line) continue;
    context.Report().Add(lastLines[frame] == line ? atTheLast(line) : before(line), line + 1, CheckLevel::Warning);
  }
}

}  // namespace

bool ReadFrameList(CheckContext& context, CheckedLists& lists) {
  static constexpr std::string_view kCannotStart = "the game cannot start";
  std::optional<std::string> bytes = context.files.ReadText(kFrameListFile, kCannotStart);
  if (!bytes) {
    if (!context.files.Present(kFrameListFile)) {
      context.Report().Add(kFrameListFile, 0, CheckLevel::Error, "is missing: the game cannot start");
    }
    return false;
  }
  lists.frameList = std::move(*bytes);
  lists.frames = platform::TextListLines(lists.frameList);
  if (lists.frames.size() > platform::kListLines) {
    // The finding stands on the first line past the limit, counted from 1.
    context.Report().Add(kFrameListFile, static_cast<int>(platform::kListLines + 1), CheckLevel::Error,
                         TooLong().append(": ").append(kCannotStart));
    return false;
  }
  if (lists.frames.empty()) {
    context.Report().Add(kFrameListFile, 0, CheckLevel::Error, "names no frame: the game cannot start");
    return false;
  }
  // Each line may be told of three times: as a name again, as reached by
  // nothing and as leading nowhere. Room that is not filled costs nothing.
  context.Report().Reserve(3 * lists.frames.size());
  FindFrames(lists);
  TellNamesAgain(context, lists);
  return true;
}

}  // namespace engine
