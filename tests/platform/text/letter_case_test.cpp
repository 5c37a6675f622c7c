/*
 * Checks upper and lower case over all 256 byte values: the letters against two parallel lists,
 * the remaining bytes as unchanged by either conversion. The text comparison is then checked to
 * ignore case and nothing else.
 */
#include "platform/text/letter_case.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

using platform::LowerCase1251;
using platform::SameText1251;
using platform::UpperCase1251;
using testing_support::W;

// Every letter of the code page with its pair, capitals and small letters in
// the same order.
const std::string kCapitals = W(u8"ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЂЃЉЊЌЋЏЎЈҐЄЇІЅ");
// A letter's place here must be that of its capital above, since the tests pair the two by index.
const std::string kSmall = W(u8"abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюяђѓљњќћџўјґєїіѕ");

TEST(LetterCase, EveryLetterOfTheCodePageHasItsPair) {
  // Stops the test on unequal lengths, as the loop would otherwise index past the end of the
  // shorter list.
  ASSERT_EQ(kCapitals.size(), kSmall.size());
  for (size_t i = 0; i < kCapitals.size(); ++i) {
    EXPECT_EQ(LowerCase1251(kCapitals[i]), kSmall[i]) << "capital at " << i;
    EXPECT_EQ(UpperCase1251(kSmall[i]), kCapitals[i]) << "small letter at " << i;
    EXPECT_EQ(LowerCase1251(kSmall[i]), kSmall[i]);
    EXPECT_EQ(UpperCase1251(kCapitals[i]), kCapitals[i]);
  }
}

TEST(LetterCase, EveryOtherByteHasNoCase) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    // A byte found in either list is a letter and was checked above.
    if (kCapitals.find(c) != std::string::npos || kSmall.find(c) != std::string::npos) continue;
    EXPECT_EQ(LowerCase1251(c), c) << "byte " << byte;
    EXPECT_EQ(UpperCase1251(c), c) << "byte " << byte;
  }
}

TEST(LetterCase, SameTextIgnoresCaseOnly) {
  EXPECT_TRUE(SameText1251(W(u8"Глубина Объектов"), W(u8"глубина объектОВ")));
  EXPECT_TRUE(SameText1251(W(u8"ЁЛКА"), W(u8"ёлка")));
  // Two different letters, not two cases of one, so they must not match.
  EXPECT_FALSE(SameText1251(W(u8"елка"), W(u8"ёлка")));
  EXPECT_FALSE(SameText1251("abc", "abc "));
  EXPECT_TRUE(SameText1251("", ""));
}

}  // namespace
