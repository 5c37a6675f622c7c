#include "platform/text/letter_case.h"

#include <array>

namespace platform {
namespace {

// Pairs of capital and small letters outside A-Z and the contiguous Russian
// block (0xC0-0xDF capitals, 0xE0-0xFF small letters).
constexpr std::array<std::array<unsigned char, 2>, 15> kScatteredPairs = {{
    {0x80, 0x90},  // Ђ ђ
    {0x81, 0x83},  // Ѓ ѓ
    {0x8A, 0x9A},  // Љ љ
    {0x8C, 0x9C},  // Њ њ
    {0x8D, 0x9D},  // Ќ ќ
    {0x8E, 0x9E},  // Ћ ћ
    {0x8F, 0x9F},  // Џ џ
    {0xA1, 0xA2},  // Ў ў
    {0xA3, 0xBC},  // Ј ј
    {0xA5, 0xB4},  // Ґ ґ
    {0xA8, 0xB8},  // Ё ё
    {0xAA, 0xBA},  // Є є
    {0xAF, 0xBF},  // Ї ї
    {0xB2, 0xB3},  // І і
    {0xBD, 0xBE},  // Ѕ ѕ
}};

struct CaseTables {
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> upper{};
};

constexpr CaseTables MakeTables() {
  CaseTables t;
  for (unsigned i = 0; i < 256; ++i) t.lower[i] = t.upper[i] = static_cast<unsigned char>(i);
  auto pair = [&t](unsigned capital, unsigned small) {
    t.lower[capital] = static_cast<unsigned char>(small);
    t.upper[small] = static_cast<unsigned char>(capital);
  };
  for (unsigned i = 0; i < 26; ++i) pair('A' + i, 'a' + i);
  for (unsigned i = 0; i < 32; ++i) pair(0xC0 + i, 0xE0 + i);
  for (const auto& p : kScatteredPairs) pair(p[0], p[1]);
  return t;
}

constexpr CaseTables kCase = MakeTables();

}  // namespace

char LowerCase1251(char c) { return static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]); }

char UpperCase1251(char c) { return static_cast<char>(kCase.upper[static_cast<unsigned char>(c)]); }

std::string LowerCase1251(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerCase1251(c);
  return out;
}

bool SameText1251(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerCase1251(a[i]) != LowerCase1251(b[i])) return false;
  }
  return true;
}

}  // namespace platform
