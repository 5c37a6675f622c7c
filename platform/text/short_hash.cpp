/*
 * Hashes byte by byte with wrapping 64-bit multiplication; leading zeros are printed, so the
 * length stays eight digits.
 */
#include "platform/text/short_hash.h"

#include <cstdint>
#include <cstdio>

namespace platform {

std::string ShortHash(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash ^ (hash >> 32)));
  return hex;
}

}  // namespace platform
