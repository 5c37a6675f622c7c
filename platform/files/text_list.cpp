/*
 * One template cuts the text for both forms of result: strings that own their characters, and
 * views that are valid only as long as the caller's bytes. ReadTextList takes the owning form and
 * turns a list over the limit into an Error.
 */
#include "platform/files/text_list.h"

#include <algorithm>

#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/files/line_end.h"

namespace platform {

namespace {

template <typename Line>
void Split(std::string_view bytes, size_t most, std::vector<Line>& lines) {
  bytes = bytes.substr(0, bytes.find('\0'));
  size_t start = 0;
  // The test lets one line past `most` through: with `most` 2, "a\nb\nc\nd" gives a, b and c, and
  // the size 3 tells the caller that the list was cut.
  while (start < bytes.size() && lines.size() <= most) {
    const size_t end = FindLineEnd(bytes, start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = NextLineStart(bytes, end);
  }
}

}  // namespace

std::vector<std::string> SplitTextList(std::string_view bytes, size_t most) {
  std::vector<std::string> lines;
  Split(bytes, most, lines);
  return lines;
}

// Room for as many lines as LFs, counted first: the views of a list of a
// million lines then take one allocation and are not moved.
std::vector<std::string_view> TextListLines(std::string_view bytes, size_t most) {
  std::vector<std::string_view> lines;
  // The one more is for a last line without LF, or for the line past `most`.
  lines.reserve(std::min<size_t>(static_cast<size_t>(std::ranges::count(bytes, '\n')), most) + 1);
  Split(bytes, most, lines);
  return lines;
}

std::string TooManyLinesReason() {
  return std::string("More than ") + kListLinesText + " lines, the most the player reads of a list";
}

std::vector<std::string> ReadTextList(const HostFile& file) {
  std::vector<std::string> lines = SplitTextList(ReadFileBytes(file, kTextLimit));
  if (lines.size() > kListLines) throw Error("Cannot open file \"" + file.name + "\". " + TooManyLinesReason());
  return lines;
}

}  // namespace platform
