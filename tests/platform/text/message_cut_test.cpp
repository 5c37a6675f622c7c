#include "platform/text/message_cut.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp1251.h"

namespace {

using platform::CutForMessage;
using platform::kMessageTextMost;

TEST(MessageCut, ATextLongerThanTheMostEndsInAnEllipsisAtTheMost) {
  struct Case {
    size_t length;
    bool cut;
  };
  const Case cases[] = {
      {0, false}, {1, false}, {kMessageTextMost, false}, {kMessageTextMost + 1, true}, {1 << 20, true}};
  for (const Case& c : cases) {
    std::string text;
    for (size_t i = 0; i < c.length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    const std::string quoted = CutForMessage(text);
    if (!c.cut) {
      EXPECT_EQ(quoted, text) << c.length;
      continue;
    }
    ASSERT_EQ(quoted.size(), kMessageTextMost) << c.length;
    EXPECT_EQ(quoted.substr(0, kMessageTextMost - 1), text.substr(0, kMessageTextMost - 1)) << c.length;
    EXPECT_EQ(quoted.back(), '\x85') << c.length;
  }
}

// The cut counts 1251 characters, one byte each, so that it never splits a
// letter, and its ellipsis prints as one.
TEST(MessageCut, RussianLettersCountOneEachAndTheEllipsisPrintsAsOne) {
  const std::string letters = platform::Win1251(u8"Маяк");
  std::string text;
  while (text.size() <= kMessageTextMost) text += letters;
  const std::string printed = platform::Cp1251ToUtf8(CutForMessage(text));
  std::string expected;
  for (size_t i = 0; i + 1 < kMessageTextMost; ++i) expected.push_back(text[i]);
  EXPECT_EQ(printed, platform::Cp1251ToUtf8(expected) + "…");
}

// A name given in UTF-8 keeps the letters 1251 lacks while it is short
// enough to be shown whole.
TEST(MessageCut, AUtf8TextIsCutByItsLettersAsTheCodePageCountsThem) {
  EXPECT_EQ(platform::CutUtf8ForMessage("Маяк ☃"), "Маяк ☃");
  std::string text;
  for (size_t i = 0; i < kMessageTextMost; ++i) text += "ж";
  EXPECT_EQ(platform::CutUtf8ForMessage(text), text) << "the most";
  std::string cut;
  for (size_t i = 0; i + 1 < kMessageTextMost; ++i) cut += "ж";
  EXPECT_EQ(platform::CutUtf8ForMessage(text + "ж"), cut + "…");
}

}  // namespace
