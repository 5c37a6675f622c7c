// A game downloaded as an archive unpacks with its Russian names as its
// author wrote them, whichever packer made it; a hostile archive is refused
// and leaves nothing behind.
#include "platform/archives/archive_unpack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "platform/errors/error.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ArchiveEntry;
using testing_support::U8;
using testing_support::WriteArchive;

// Read in binary, so the zip header bytes that FirstNameFlaggedUtf8 indexes arrive unchanged. A
// file that cannot be opened gives an empty string, so a missing picture fails its comparison
// instead of throwing.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Bit 11 of a zip's first local header's flags: its name is UTF-8.
bool FirstNameFlaggedUtf8(const fs::path& zip) {
  // The 16-bit flags stand at offset 6, low byte first, so bit 11 is bit 3 of byte 7: 11 - 8 = 3,
  // mask 0x08. The size check keeps a shorter file from being indexed past its end.
  const std::string bytes = Read(zip);
  return bytes.size() > 7 && (static_cast<unsigned char>(bytes[7]) & 0x08) != 0;
}

// "Кадры.txt" and "Маяк/фон.jpg" as 866 and 1251 write them.
const std::string kFrames866 = "\x8A\xA0\xA4\xE0\xEB.txt";
// A hex escape takes in every hex digit that follows it. Each one here is ended by a backslash, a
// slash or a dot; a plain letter from a to f right after one would be swallowed.
const std::string kPicture866 = "\x8C\xA0\xEF\xAA/\xE4\xAE\xAD.jpg";
const std::string kFrames1251 = "\xCA\xE0\xE4\xF0\xFB.txt";
const std::string kPicture1251 = "\xCC\xE0\xFF\xEA/\xF4\xEE\xED.jpg";

TEST(ArchiveUnpack, EachPackersNamesComeOutAsTheAuthorWroteThem) {
  struct Case {
    const char* what;
    const char* format;  // with no entries, a file of tests/data (see make_rar.py)
    std::vector<ArchiveEntry> entries;
    bool utf8Names;
    const char* options;
    bool flagged;  // of a zip: whether its names carry the UTF-8 flag
  };
  // Every case holds the same two files with the same contents, so one pair of expectations at the
  // end of the loop serves them all.
  const Case cases[] = {
      {"zip in 866, no UTF-8 flag (Windows' own zip tools)",
       "zip",
       {{kFrames866, "frames"}, {kPicture866, "picture"}},
       false,
       nullptr,
       false},
      {"zip in 1251", "zip", {{kFrames1251, "frames"}, {kPicture1251, "picture"}}, false, nullptr, false},
      {"zip flagged UTF-8",
       "zip",
       {{U8(u8"Кадры.txt"), "frames"}, {U8(u8"Маяк/фон.jpg"), "picture"}},
       true,
       "zip:hdrcharset=UTF-8",
       true},
      {"7z", "7zip", {{U8(u8"Кадры.txt"), "frames"}, {U8(u8"Маяк/фон.jpg"), "picture"}}, true, nullptr, false},
      {"rar, names in 866 and Unicode (WinRAR)", "game.rar", {}, false, nullptr, false},
      {"rar, names in 866 alone (WinRAR, a name its DOS code page holds)", "game-866.rar", {}, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing_support::TempFolder folder;
    // One name for every format, so the extension does not tell the unpacker what it is given.
    const fs::path archive = folder.path() / "game.archive";
    // With no entries, format is a file name: "game.rar" is copied from the test data, while
    // "7zip" goes to WriteArchive as the format to write.
    if (c.entries.empty()) {
      fs::copy_file(fs::path(KADRY_TEST_DATA) / c.format, archive);
    } else {
      WriteArchive(archive, c.format, c.entries, c.utf8Names, c.options);
    }
    // Checks the fixture before the unpacker: if the writer set the flag differently, a case could
    // pass without testing the encoding it names. Only a zip has its flags at this offset.
    if (std::string(c.format) == "zip") {
      ASSERT_EQ(FirstNameFlaggedUtf8(archive), c.flagged) << "the test's own zip";
    }
    platform::UnpackArchive(archive, folder.path() / "game");
    EXPECT_EQ(Read(folder.path() / "game" / U8(u8"Кадры.txt")), "frames");
    EXPECT_EQ(Read(folder.path() / "game" / U8(u8"Маяк") / U8(u8"фон.jpg")), "picture");
  }
}

// Nothing of a refused archive is written: neither its folder nor the
// folder it was unpacked into on the way, nor anything outside.
TEST(ArchiveUnpack, AHostileArchiveIsRefusedAndLeavesNothing) {
  struct Case {
    const char* what;
    std::vector<ArchiveEntry> entries;
    // Empty braces keep the defaults, and a designated initializer changes only the fields it
    // names: .entries = 3 against four entries goes over by one, .bytes = 2 << 20 against 3 MiB of
    // data by 1 MiB.
    platform::ArchiveLimits limits;
    const char* reason;
  };
  // 4 MiB of one value packs to far less than a hundredth of its size, which takes it over the
  // ratio of 100.
  const std::string zeros(4 << 20, '\0');
  const Case cases[] = {
      {"a name that steps up", {{"game/../../outside.txt", "x"}}, {}, "lies outside the archive's folder"},
      {"a backslash step up", {{"..\\outside.txt", "x"}}, {}, "lies outside the archive's folder"},
      {"an absolute name", {{"/tmp/outside.txt", "x"}}, {}, "lies outside the archive's folder"},
      {"a link", {{"a.txt", "x"}, {"link", "/etc/passwd", ArchiveEntry::Link}}, {}, "\"link\" is a link or no file"},
      {"more entries than allowed",
       {{"1", "x"}, {"2", "x"}, {"3", "x"}, {"4", "x"}},
       {.entries = 3},
       "more than 3 entries"},
      {"more bytes than allowed", {{"big", std::string(3 << 20, 'x')}}, {.bytes = 2 << 20}, "more than 2 MiB"},
      {"an entry far larger than it is packed",
       {{"zeros", zeros}},
       {.ratio = 100, .slack = 0},
       "\"zeros\" unpacks to more than 100 times its packed size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing_support::TempFolder folder;
    const fs::path archive = folder.path() / "hostile.zip";
    WriteArchive(archive, "zip", c.entries, false);
    // Caught by hand, as EXPECT_THROW would not show the message. Returning without an exception
    // is recorded by ADD_FAILURE, and the check for leftovers below still runs.
    try {
      platform::UnpackArchive(archive, folder.path() / "games" / "hostile", c.limits);
      ADD_FAILURE() << "unpacked";
    } catch (const platform::Error& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("The archive \"hostile.zip\" cannot be played: "))
          << error.what();
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
    // Directory order is unspecified, hence the sort. Only the parent folder "games" and the
    // archive itself may remain, and "games" sorts first.
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) left.push_back(entry.path().string());
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<std::string>{(folder.path() / "games").string(), archive.string()}));
    // The names that step up from games/hostile would land in "games", where the listing shows
    // them; the absolute one would land outside the temporary folder and needs its own check.
    EXPECT_FALSE(fs::exists("/tmp/outside.txt"));
  }
}

TEST(ArchiveUnpack, WhatIsNoArchiveIsRefused) {
  const testing_support::TempFolder folder;
  const fs::path archive = folder.Write("game.zip", "not an archive at all, only words");
  EXPECT_THROW(platform::UnpackArchive(archive, folder.path() / "game"), platform::Error);
  EXPECT_FALSE(fs::exists(folder.path() / "game"));
}

}  // namespace
