// A game downloaded as an archive unpacks with its Russian names as its
// author wrote them, whichever packer made it; a hostile archive is refused
// and leaves nothing behind.
#include "platform/archives/archive_unpack.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/errors/error.h"
#include "platform/text/utf8_locale.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string name;  // the bytes the archive holds
  std::string data;
  enum Kind { File, Folder, Link } kind = File;
};

std::string U8(std::u8string_view text) { return {reinterpret_cast<const char*>(text.data()), text.size()}; }

// An archive made by libarchive's own writer: "zip" or "7zip", with the
// writer's options ("zip:hdrcharset=UTF-8" flags names as UTF-8).
void WriteArchive(const fs::path& file, const char* format, const std::vector<Entry>& entries, bool utf8Names,
                  const char* options = nullptr) {
  // Names written as the thread's locale reads them: UTF-8 names under a
  // UTF-8 locale, other bytes as they are under "C".
  std::optional<platform::Utf8Locale> locale;
  if (utf8Names) locale.emplace();
  archive* writing = archive_write_new();
  ASSERT_EQ(archive_write_set_format_by_name(writing, format), ARCHIVE_OK);
  if (options) {
    ASSERT_EQ(archive_write_set_options(writing, options), ARCHIVE_OK);
  }
  ASSERT_EQ(archive_write_open_filename(writing, file.c_str()), ARCHIVE_OK);
  for (const Entry& entry : entries) {
    archive_entry* header = archive_entry_new();
    archive_entry_set_pathname(header, entry.name.c_str());
    archive_entry_set_filetype(header, entry.kind == Entry::Folder ? AE_IFDIR
                                       : entry.kind == Entry::Link ? AE_IFLNK
                                                                   : AE_IFREG);
    if (entry.kind == Entry::Link) archive_entry_set_symlink(header, entry.data.c_str());
    archive_entry_set_perm(header, 0644);
    archive_entry_set_size(header, entry.kind == Entry::File ? static_cast<la_int64_t>(entry.data.size()) : 0);
    ASSERT_EQ(archive_write_header(writing, header), ARCHIVE_OK) << archive_error_string(writing);
    if (entry.kind == Entry::File) archive_write_data(writing, entry.data.data(), entry.data.size());
    archive_entry_free(header);
  }
  archive_write_close(writing);
  archive_write_free(writing);
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Bit 11 of a zip's first local header's flags: its name is UTF-8.
bool FirstNameFlaggedUtf8(const fs::path& zip) {
  const std::string bytes = Read(zip);
  return bytes.size() > 7 && (static_cast<unsigned char>(bytes[7]) & 0x08) != 0;
}

// "Кадры.txt" and "Маяк/фон.jpg" as 866 and 1251 write them.
const std::string kFrames866 = "\x8A\xA0\xA4\xE0\xEB.txt";
const std::string kPicture866 = "\x8C\xA0\xEF\xAA/\xE4\xAE\xAD.jpg";
const std::string kFrames1251 = "\xCA\xE0\xE4\xF0\xFB.txt";
const std::string kPicture1251 = "\xCC\xE0\xFF\xEA/\xF4\xEE\xED.jpg";

TEST(ArchiveUnpack, EachPackersNamesComeOutAsTheAuthorWroteThem) {
  struct Case {
    const char* what;
    const char* format;
    std::vector<Entry> entries;
    bool utf8Names;
    const char* options;
    bool flagged;  // of a zip: whether its names carry the UTF-8 flag
  };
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing_support::TempFolder folder;
    const fs::path archive = folder.path() / "game.archive";
    WriteArchive(archive, c.format, c.entries, c.utf8Names, c.options);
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
    std::vector<Entry> entries;
    platform::ArchiveLimits limits;
    const char* reason;
  };
  const std::string zeros(4 << 20, '\0');
  const Case cases[] = {
      {"a name that steps up", {{"game/../../outside.txt", "x"}}, {}, "lies outside the archive's folder"},
      {"a backslash step up", {{"..\\outside.txt", "x"}}, {}, "lies outside the archive's folder"},
      {"an absolute name", {{"/tmp/outside.txt", "x"}}, {}, "lies outside the archive's folder"},
      {"a link", {{"a.txt", "x"}, {"link", "/etc/passwd", Entry::Link}}, {}, "\"link\" is a link or no file"},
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
    try {
      platform::UnpackArchive(archive, folder.path() / "games" / "hostile", c.limits);
      ADD_FAILURE() << "unpacked";
    } catch (const platform::Error& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("The archive \"hostile.zip\" cannot be played: "))
          << error.what();
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) left.push_back(entry.path().string());
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<std::string>{(folder.path() / "games").string(), archive.string()}));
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
