/*
 * Strips blanks and a sign, picks hexadecimal or decimal by the prefix, and applies the sign in
 * unsigned arithmetic, giving nullopt for whatever does not fit.
 */
#include "platform/files/profile_integer.h"

#include <limits>

namespace platform {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the hexadecimal prefix at the start of `text`, 0 when none.
size_t HexPrefixLength(std::string_view text) {
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
  if (text.starts_with("0x") || text.starts_with("0X")) return 2;
  return 0;
}

// Eight digits fill the 32 bits exactly, so the shift never loses one. "1F" gives 1, then 1 * 16 +
// 15 = 31.
std::optional<uint32_t> ParseHex(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    const int digit = HexValue(c);
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<uint32_t>(digit);
  }
  return value;
}

// The magnitude of a decimal number, as long as it could still fit 32 bits
// with a minus sign.
std::optional<uint32_t> ParseDecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
    // 2147483648 itself passes, for the sake of the minus sign.
    if (value > uint64_t{1} << 31) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace

std::optional<int32_t> ParseProfileInteger(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  bool negative = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (const size_t prefix = HexPrefixLength(text)) {
    const auto bits = ParseHex(text.substr(prefix));
    if (!bits) return std::nullopt;
    // The bits may carry a sign of their own: "$FFFFFFFF" gives -1, and "-$FFFFFFFF" gives 1.
    return static_cast<int32_t>(negative ? 0u - *bits : *bits);
  }
  const auto magnitude = ParseDecimal(text);
  if (!magnitude) return std::nullopt;
  if (!negative && *magnitude > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
  // Unsigned subtraction wraps, so "-2147483648" reaches the smallest int32_t, whose magnitude no
  // positive int32_t can hold.
  return static_cast<int32_t>(negative ? 0u - *magnitude : *magnitude);
}

}  // namespace platform
