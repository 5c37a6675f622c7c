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

}  // namespace platform
