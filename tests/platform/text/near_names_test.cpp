/*
 * Checks the count of single-letter edits between two names, and the search built on such counts
 * for the closest name in a list. Both take a limit, and anything further off than it gives no
 * value rather than a number.
 */
#include "platform/text/near_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using testing_support::W;

TEST(LettersOff, CountsInsertionsDeletionsAndChangesLetterCaseAside) {
  struct Case {
    std::u8string_view a;
    std::u8string_view b;
    int most;
    std::optional<int> off;
  };
  // "jpg" to "mp3" is two changes because the p stays in place, while "jpg" to "ini" shares no
  // position and passes the limit. "a" and "abcd" differ by three in length alone, so no edits
  // within 2 can join them.
  const Case cases[] = {
      {u8"Изображение_1.jpg", u8"Изображенние_1.jpg", 2, 1},  // a letter put in
      {u8"монеты", u8"манеты", 2, 1},                         // one changed
      {u8"монеты", u8"МОНЕТЫ", 2, 0},                         // letter case alone
      {u8"монеты", u8"мнеты", 2, 1},                          // one taken out
      {u8"звук.mp3", u8"звкуи.mp3", 2, 2},
      {u8"фон.jpg", u8"фон.ini", 2, std::nullopt},  // three changed
      {u8"фон.jpg", u8"фон.mp3", 2, 2},
      {u8"a", u8"abcd", 2, std::nullopt},  // lengths too far apart
      {u8"", u8"", 2, 0},
      {u8"", u8"ab", 2, 2},
      {u8"abcdef", u8"badcfe", 2, std::nullopt},  // every pair of letters swapped
      {u8"abcdef", u8"abcdef", 0, 0},
      {u8"abcdef", u8"abcdeg", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LettersOff(W(c.a), W(c.b), c.most), c.off) << W(c.a) << " / " << W(c.b);
    // An insertion one way is a deletion the other, so the count must not depend on the order of
    // arguments.
    EXPECT_EQ(platform::LettersOff(W(c.b), W(c.a), c.most), c.off) << "either way round";
  }
}

TEST(NearestName, TheNearestFirstOfEqualsOrNothing) {
  const std::vector<std::string> names = {W(u8"деньги"), W(u8"монеты"), W(u8"монета"), W(u8"ключ")};
  const auto nearest = platform::NearestName(names, W(u8"манеты"), 2);
  // Stops here when nothing is found, since the next lines read through the result.
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->name, W(u8"монеты"));
  EXPECT_EQ(nearest->letters, 1);
  // One added letter makes either "монеты" or "монета", so the earlier in the list wins.
  EXPECT_EQ(platform::NearestName(names, W(u8"монет"), 2)->name, W(u8"монеты")) << "the first of two at one";
  EXPECT_EQ(platform::NearestName(names, W(u8"КЛЮЧ"), 2)->letters, 0);
  EXPECT_FALSE(platform::NearestName(names, W(u8"масло"), 2));
  EXPECT_FALSE(platform::NearestName({}, W(u8"масло"), 2));
}

}  // namespace
