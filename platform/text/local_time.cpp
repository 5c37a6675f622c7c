/*
 * Formats a time through a 64-byte buffer; a result too long for it comes back empty.
 */
#include "platform/text/local_time.h"

#include <array>

namespace platform {

std::string LocalTimeText(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 64> text{};
  return {text.data(), std::strftime(text.data(), text.size(), format, &local)};
}

}  // namespace platform
