// The names inside an archive packed on a Russian Windows come out as its
// author wrote them, in whichever code page the packer used.
#include "platform/text/archive_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::NameCodePage;

// "Кадры.txt", "Маяк/фон.jpg" and "звуки/выбор меню.mp3" as each code page
// writes them.
const std::vector<std::string> kIn866 = {"\x8A\xA0\xA4\xE0\xEB.txt", "\x8C\xA0\xEF\xAA/\xE4\xAE\xAD.jpg",
                                         "\xA7\xA2\xE3\xAA\xA8/\xA2\xEB\xA1\xAE\xE0 \xAC\xA5\xAD\xEE.mp3"};
const std::vector<std::string> kIn1251 = {"\xCA\xE0\xE4\xF0\xFB.txt", "\xCC\xE0\xFF\xEA/\xF4\xEE\xED.jpg",
                                          "\xE7\xE2\xF3\xEA\xE8/\xE2\xFB\xE1\xEE\xF0 \xEC\xE5\xED\xFE.mp3"};
const std::vector<std::string> kInUtf8 = {reinterpret_cast<const char*>(u8"Кадры.txt"),
                                          reinterpret_cast<const char*>(u8"Маяк/фон.jpg"),
                                          reinterpret_cast<const char*>(u8"звуки/выбор меню.mp3")};

TEST(ArchiveNames, EachCodePageIsToldAndReadAsItsAuthorWroteIt) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    NameCodePage page;
  };
  const Case cases[] = {
      {"Windows' own zip tools: 866", kIn866, NameCodePage::Cp866},
      {"another packer on Windows: 1251", kIn1251, NameCodePage::Cp1251},
      {"made on Linux, without the UTF-8 flag", kInUtf8, NameCodePage::Utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(platform::CodePageOfNames(c.names), c.page);
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(platform::NameToUtf8(c.names[i], c.page), kInUtf8[i]);
  }
}

// The names are told as a whole: one Russian name among Latin ones decides
// for all of them, and names of Latin letters alone read the same in any.
TEST(ArchiveNames, TheWholeArchiveDecides) {
  EXPECT_EQ(platform::CodePageOfNames({"readme.txt", "pictures/a.jpg", kIn866[0]}), NameCodePage::Cp866);
  EXPECT_EQ(platform::CodePageOfNames({"readme.txt", kIn1251[0], "b.mp3"}), NameCodePage::Cp1251);
  EXPECT_EQ(platform::CodePageOfNames({"readme.txt", "game/a.jpg"}), NameCodePage::Utf8);
  EXPECT_EQ(platform::CodePageOfNames({}), NameCodePage::Utf8);
}

// A byte that reads as a letter in both code pages alike ("р" in 866 is "а"
// in 1251) leaves the choice to 1251, the games' own code page.
TEST(ArchiveNames, ATieIsReadAs1251) { EXPECT_EQ(platform::CodePageOfNames({"\xE0\xE1.txt"}), NameCodePage::Cp1251); }

// A name in UTF-8 stays so among names in 866 (a packer that flagged some
// names as UTF-8 and not the others), and one said to be UTF-8 that is
// not reads as 1251.
TEST(ArchiveNames, ANameInUtf8IsTakenAsItIsWhateverTheOthers) {
  EXPECT_EQ(platform::NameToUtf8(kInUtf8[1], NameCodePage::Cp866), kInUtf8[1]);
  EXPECT_EQ(platform::NameToUtf8(kIn1251[0], NameCodePage::Utf8), kInUtf8[0]);
}

}  // namespace
