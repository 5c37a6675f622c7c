/*
 * Checks conversion between UTF-8 and the 1251 code page in both directions, with iconv as the
 * reference for single bytes. The lenient conversion always gives some text, while the exact one
 * gives no value when a character has no 1251 byte or the input is not UTF-8.
 */
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

using platform::Cp1251ToUtf8;
using platform::Utf8ToCp1251;
using platform::Utf8ToCp1251Exact;

// The host's own converter is an independent witness of the code page.
std::string IconvToUtf8(const std::string& text1251) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  std::string in = text1251;
  // Four bytes for each input byte is ample, as a 1251 character takes at most three in UTF-8; the
  // unused tail is cut off below.
  std::string out(text1251.size() * 4, '\0');
  // iconv moves these pointers and lowers the counts as it goes, so they are separate variables
  // and the strings keep their own starts.
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size();
  size_t outLeft = out.size();
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  // Closed before the result is looked at, so that a failed conversion releases the descriptor
  // too.
  iconv_close(cd);
  if (result == static_cast<size_t>(-1)) return "<iconv failed>";
  out.resize(out.size() - outLeft);
  return out;
}

TEST(Cp1251, EveryByteMatchesTheHostsCodePage) {
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == 0x98) continue;  // the one gap of the code page
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Cp1251ToUtf8(one), IconvToUtf8(one)) << "byte " << byte;
  }
}

TEST(Cp1251, EveryByteSurvivesARoundTrip) {
  std::string all;
  // The zero byte and the gap 0x98 are included: neither may end the text or be lost on the way
  // back.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
  EXPECT_EQ(Utf8ToCp1251Exact(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, RussianWordsConvertBothWays) {
  const std::string utf8 = "Кадры\\Ёлка №1 «ёж»";
  // The literal is split after \xB9 because a hex escape takes in every hex digit that follows,
  // and the 1 would become part of it.
  const std::string text1251 =
      "\xCA\xE0\xE4\xF0\xFB\\\xA8\xEB\xEA\xE0 \xB9"
      "1 \xAB\xB8\xE6\xBB";
  EXPECT_EQ(Utf8ToCp1251(utf8), text1251);
  EXPECT_EQ(Cp1251ToUtf8(text1251), utf8);
  EXPECT_EQ(platform::Win1251(u8"Кадры\\Ёлка №1 «ёж»"), text1251);
}

TEST(Cp1251, CharactersTheCodePageLacksBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD"
                         "b"),
            "a?b");                                  // a CJK character
  // Four bytes make one character, so one question mark comes out, not four.
  EXPECT_EQ(Utf8ToCp1251("\xF0\x9F\x98\x80"), "?");  // an emoji
  EXPECT_FALSE(
      Utf8ToCp1251Exact("a\xE4\xB8\xAD"
                        "b"));
}

TEST(Cp1251, BytesThatAreNotUtf8AreTakenAsTheyStand) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // One bad sequence makes the whole text count as raw bytes: "ab\xD0" comes back with its first
  // two letters and the broken byte unchanged.
  const Case cases[] = {
      {"raw 1251 letters", "\xCA\xE0\xE4\xF0\xFB"},
      {"truncated sequence", "ab\xD0"},
      {"overlong slash", "\xC0\xAF"},
      {"surrogate", "\xED\xA0\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
      {"stray continuation", "\x80x"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(platform::IsValidUtf8(c.bytes)) << c.name;
    EXPECT_FALSE(Utf8ToCp1251Exact(c.bytes)) << c.name;
    EXPECT_EQ(Utf8ToCp1251(c.bytes), c.bytes) << c.name;
  }
  EXPECT_TRUE(platform::IsValidUtf8("Кадры"));
  EXPECT_TRUE(platform::IsValidUtf8(""));
}

}  // namespace
