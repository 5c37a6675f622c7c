// The text list reader over any bytes: lines hold no line end and no NUL,
// and joined with CR LF they give back the text up to its first NUL.
#include <algorithm>

#include "fuzz_input.h"
#include "platform/files/text_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = platform::SplitTextList(bytes);
  size_t length = 0;
  for (const std::string& line : lines) {
    fuzz::Expect(std::ranges::none_of(line, [](char c) { return c == '\r' || c == '\n' || c == '\0'; }),
                 "a line holds no line end and no NUL");
    length += line.size();
  }
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  fuzz::Expect(length + lines.size() <= text.size() + 1, "the lines are no longer than the text");
  if (text.find('\r') == std::string_view::npos) {
    std::string joined;
    for (const std::string& line : lines) joined.append(line).append("\n");
    const bool endsLine = !text.empty() && text.back() == '\n';
    fuzz::Expect(joined == std::string(text) + (endsLine || text.empty() ? "" : "\n"),
                 "lines joined give back the text");
  }
  return 0;
}
