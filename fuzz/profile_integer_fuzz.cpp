// The integer reader over any text: a number it reads prints as a decimal
// that reads back as the same number.
#include <string>

#include "fuzz_input.h"
#include "platform/files/profile_integer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<int32_t> number = platform::ParseProfileInteger(text);
  if (!number) return 0;
  fuzz::Expect(platform::ParseProfileInteger(std::to_string(*number)) == number, "a decimal reads back");
  std::string blank = " ";
  fuzz::Expect(platform::ParseProfileInteger(blank.append(std::to_string(*number))) == number,
               "leading blanks are skipped");
  return 0;
}
