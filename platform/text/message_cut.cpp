#include "platform/text/message_cut.h"

namespace platform {

std::string CutForMessage(std::string_view text1251) {
  if (text1251.size() <= kMessageTextMost) return std::string(text1251);
  std::string cut(text1251.substr(0, kMessageTextMost - 1));
  cut.push_back('\x85');
  return cut;
}

std::string QuotedForMessage(std::string_view text1251) {
  std::string quoted(1, '"');
  quoted.append(CutForMessage(text1251)).push_back('"');
  return quoted;
}

}  // namespace platform
