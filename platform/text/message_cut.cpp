/*
 * Shortens texts for messages, measuring them in 1251, where one byte is one character.
 */
#include "platform/text/message_cut.h"

#include "platform/text/cp1251.h"

namespace platform {

std::string CutForMessage(std::string_view text1251) {
  if (text1251.size() <= kMessageTextMost) return std::string(text1251);
  // Leaves room for the ellipsis: 201 characters become 199 and the ellipsis, 200 in all.
  std::string cut(text1251.substr(0, kMessageTextMost - 1));
  cut.push_back('\x85');
  return cut;
}

std::string CutUtf8ForMessage(std::string_view utf8) {
  const std::string text1251 = Utf8ToCp1251(utf8);
  return text1251.size() <= kMessageTextMost ? std::string(utf8) : Cp1251ToUtf8(CutForMessage(text1251));
}

std::string QuotedForMessage(std::string_view text1251) {
  std::string quoted(1, '"');
  quoted.append(CutForMessage(text1251)).push_back('"');
  return quoted;
}

}  // namespace platform
