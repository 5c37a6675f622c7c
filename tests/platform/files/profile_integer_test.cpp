/*
 * Checks the reader of whole numbers with two tables, one of texts and the values they must give,
 * one of texts that must give none.
 */
#include "platform/files/profile_integer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
  const char* text;
  std::optional<int32_t> value;
};

TEST(ProfileInteger, ReadsLikeTheOriginalPlatform) {
  // Hexadecimal digits fill 32 bits and are then taken as signed: $FFFFFFFF is -1, and 0xFF000005
  // is 4278190085 - 4294967296 = -16777211. Decimal numbers have to fit the signed range as
  // written.
  const Case cases[] = {
      {"0", 0},
      {"255", 255},
      {"007", 7},
      {"+5", 5},
      {"-7", -7},
      {"  42", 42},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$FF", 255},
      {"0xff", 255},
      {"0X1a", 26},
      {"x10", 16},
      {"X10", 16},
      {"-$FF", -255},
      {"+0x10", 16},
      {"$FFFFFFFF", -1},
      {"0xFF000005", -16777211},
      {"-0x80000000", INT32_MIN},
      {"00000000000000000000012", 12},
      {"-16777211", -16777211},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ParseProfileInteger(c.text), c.value) << c.text;
}

TEST(ProfileInteger, AnythingElseIsNoNumber) {
  // Blanks may stand before a number but not after it, and a tab on neither side.
  const char* cases[] = {
      "",
      "-",
      "+",
      "abc",
      "12abc",
      "1.5",
      "1,5",
      "42 ",
      "- 5",
      "--5",
      "2147483648",
      "-2147483649",
      "99999999999999999999",
      "0x",
      "$",
      "0x123456789",
      "$1G",
      "0xFFFFFFFFF",
      "\t5",
      "5\t",
      "1e3",
      "x-1",
  };
  for (const char* text : cases) EXPECT_EQ(platform::ParseProfileInteger(text), std::nullopt) << '"' << text << '"';
}

}  // namespace
