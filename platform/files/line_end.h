#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace platform {

// Where the line that starts at `begin` ends: at the first CR or LF, or
// npos. A search for either character of a set would look each character of
// the text up in the set with a call of its own, which is most of what
// reading a frame's files costs.
inline size_t FindLineEnd(std::string_view text, size_t begin) {
  const auto end = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(std::min(begin, text.size())), text.end(),
                                [](char c) { return c == '\r' || c == '\n'; });
  return end == text.end() ? std::string_view::npos : static_cast<size_t>(end - text.begin());
}

// Where the next line starts after the line end at `end` (a CR or LF): a
// CR followed by LF is one line end, as is a CR or a LF alone.
inline size_t NextLineStart(std::string_view text, size_t end) {
  return end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
}

// The lines of a text, split at every line end; the last line is what
// follows the last line end, empty after a text that ends with one.
template <typename Line>
void ForEachLine(std::string_view text, Line line) {
  for (size_t start = 0;;) {
    const size_t end = FindLineEnd(text, start);
    if (end == std::string_view::npos) {
      line(text.substr(std::min(start, text.size())));
      return;
    }
    line(text.substr(start, end - start));
    start = NextLineStart(text, end);
  }
}

// Whether the byte at `i` ends a line: a LF, or a CR without a LF after it.
inline bool EndsLine(std::string_view text, size_t i) {
  return text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
}

// Where the first line end is that is not CR LF, or npos. A list of a
// million lines has a million line ends, which are not looked at one byte
// after another: each LF, found by a search, must follow a CR, and then
// there are as many CRs as LFs unless one stands alone, which is looked for
// only then.
inline size_t FirstLoneLineEnd(std::string_view text) {
  size_t lineFeeds = 0;
  for (size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1), ++lineFeeds) {
    if (i == 0 || text[i - 1] != '\r') return i;
  }
  if (static_cast<size_t>(std::ranges::count(text, '\r')) == lineFeeds) return std::string_view::npos;
  for (size_t i = text.find('\r'); i != std::string_view::npos; i = text.find('\r', i + 1)) {
    if (i + 1 >= text.size() || text[i + 1] != '\n') return i;
  }
  return std::string_view::npos;
}

}  // namespace platform
