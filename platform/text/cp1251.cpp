/*
 * Carries text between 1251 and UTF-8 one character at a time, with a Unicode code point as the
 * middle step. Going out, a byte is looked up and its code point encoded; coming back, a sequence
 * is decoded strictly and its code point looked up in reverse. The validity check walks a text
 * with the same decoder, so what it accepts the converters can decode whole. The two converters
 * from UTF-8 differ in what does not fit: one substitutes and goes on, the other gives up.
 */
#include "platform/text/cp1251.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace platform {
namespace {

// Unicode of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Byte 0xE0, for example, gives 0x0410 + 0x20 = U+0430, the small а.
char32_t CodePointOf(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte < 0xC0) return kHighHalf[byte - 0x80];
  return 0x0410 + (byte - 0xC0);
}

std::optional<unsigned char> ByteOf(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
  if (codePoint >= 0x0410 && codePoint <= 0x044F) return static_cast<unsigned char>(0xC0 + (codePoint - 0x0410));
  // Built from the table on the first call and kept, so that the two directions cannot disagree.
  static const std::unordered_map<char32_t, unsigned char> kReverse = [] {
    std::unordered_map<char32_t, unsigned char> map;
    for (unsigned i = 0; i < kHighHalf.size(); ++i) map.emplace(kHighHalf[i], static_cast<unsigned char>(0x80 + i));
    return map;
  }();
  auto it = kReverse.find(codePoint);
  if (it == kReverse.end()) return std::nullopt;
  return it->second;
}

// Stops at three bytes, which is enough for code points below 0x10000, and CodePointOf gives no
// others. U+0410 becomes 0xD0 0x90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `pos`; returns its length, or 0 when the bytes
// there are not a valid, shortest-form sequence of a scalar value.
size_t DecodeUtf8(std::string_view s, size_t pos, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // Checked before the loop reads on: a sequence cut off by the end of the text is invalid.
  if (pos + length > s.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + i]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  // The minimum refuses overlong forms: 0xC0 0x80 decodes to 0, below the 0x80 that two bytes must
  // reach. Surrogates are no characters either.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view text1251) {
  std::string out;
  // Two bytes suit the Cyrillic letters; a text with many three-byte signs makes the string grow.
  out.reserve(text1251.size() * 2);
  for (char c : text1251) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t cp = 0;
    const size_t length = DecodeUtf8(utf8, pos, cp);
    if (length == 0) {
      // Steps over one byte only, so a valid sequence right after a stray byte is still decoded.
      out += utf8[pos++];
      continue;
    }
    out += static_cast<char>(ByteOf(cp).value_or('?'));
    pos += length;
  }
  return out;
}

// The whole name is judged first: one invalid byte keeps all of it as it is, where Utf8ToCp1251
// alone would convert the valid parts.
std::string HostNameTo1251(std::string_view hostName) {
  return IsValidUtf8(hostName) ? Utf8ToCp1251(hostName) : std::string(hostName);
}

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    char32_t cp = 0;
    const size_t length = DecodeUtf8(text, pos, cp);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::optional<std::string> Utf8ToCp1251Exact(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t cp = 0;
    const size_t length = DecodeUtf8(utf8, pos, cp);
    if (length == 0) return std::nullopt;
    const auto byte = ByteOf(cp);
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
    pos += length;
  }
  return out;
}

}  // namespace platform
