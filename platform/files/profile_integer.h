#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Reads a whole number as the profile files of the games' platform did:
// leading blanks, an optional sign, then a decimal number within the signed
// 32-bit range or a hexadecimal one after "$", "0x", "0X", "x" or "X" with 1
// to 8 digits whose 32 bits are taken as they stand. Anything else, the empty
// text included, is no number.
std::optional<int32_t> ParseProfileInteger(std::string_view text);

}  // namespace platform
