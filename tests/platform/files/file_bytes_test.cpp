#include "platform/files/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/errors/error.h"
#include "platform/files/profile_file.h"
#include "platform/files/text_list.h"
#include "temp_folder.h"

namespace {

using testing_support::TempFolder;

TEST(FileBytes, WhatIsWrittenIsReadBackWhole) {
  TempFolder folder;
  for (size_t size : {0u, 1u, 4095u, 65536u, 65537u, 300000u}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    const platform::HostFile file{folder.path() / "data.bin", "data.bin"};
    platform::ReplaceFileBytes(file, bytes);
    EXPECT_EQ(platform::ReadFileBytes(file, platform::kTextLimit), bytes) << size << " bytes";
  }
}

TEST(FileBytes, AFileThatReportsNoSizeIsStillReadToItsEnd) {
  const std::string status = platform::ReadFileBytes({"/proc/self/status", "status"}, platform::kTextLimit);
  EXPECT_NE(status.find("Name:"), std::string::npos);
  EXPECT_NE(status.find("Pid:"), std::string::npos) << "read past the first read's worth";
}

TEST(FileBytes, MissingFilesAndFoldersCannotBeOpened) {
  TempFolder folder;
  folder.MakeFolder("папка");
  const auto error = [&](const char* name) {
    try {
      platform::ReadFileBytes({folder.path() / name, name}, platform::kTextLimit);
    } catch (const platform::Error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(error("нет"), "Cannot open file \"нет\". " + platform::SystemReason(ENOENT));
  EXPECT_EQ(error("папка"), "Cannot open file \"папка\". Not a regular file");
}

// A FIFO, a device or a folder under a game file's name is refused at once
// by every reader of game files, in words a player understands: none waits
// for a writer that never comes or reads a device that never ends.
TEST(FileBytes, OnlyRegularFilesAreRead) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder.path() / "очередь.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder.path() / "устройство.txt");
  std::filesystem::create_symlink("петля.txt", folder.path() / "петля.txt");
  folder.MakeFolder("папка.txt");
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {{"очередь.txt", "Not a regular file"},
                        {"устройство.txt", "Not a regular file"},
                        {"папка.txt", "Not a regular file"},
                        {"петля.txt", "A link that leads to itself"}};
  for (const Case& c : cases) {
    const platform::HostFile file{folder.path() / c.name, c.name};
    const std::string message = std::string("Cannot open file \"") + c.name + "\". " + c.reason;
    const auto error = [&](const auto& read) {
      try {
        read();
      } catch (const platform::Error& e) {
        return std::string(e.what());
      }
      return std::string("no error");
    };
    EXPECT_EQ(error([&] { platform::ReadFileBytes(file, platform::kTextLimit); }), message);
    EXPECT_EQ(error([&] { platform::ReadTextList(file); }), message);
    EXPECT_EQ(platform::TryReadFileBytes(file, platform::kTextLimit), std::nullopt) << c.name;
    EXPECT_EQ(platform::ProfileFile(file).ReadString("a", "b", "none"), "none") << c.name;
  }
}

// A file over its kind's limit is refused before anything is read, by its
// size; one that grows past the limit while it is read is refused too. The
// files are sparse: a gigabyte costs the disk nothing.
TEST(FileBytes, FilesOverTheirLimitAreRefusedUnread) {
  TempFolder folder;
  const platform::SizeLimit limit{1000, "1000 bytes", "a test file"};
  struct Case {
    const char* name;
    off_t size;
    bool read;
  };
  const Case cases[] = {
      {"ровно.txt", 1000, true}, {"больше.txt", 1001, false}, {"гигабайт.txt", off_t{1} << 30, false}};
  for (const Case& c : cases) {
    const std::filesystem::path path = folder.path() / c.name;
    folder.Write(c.name, "");
    ASSERT_EQ(::truncate(path.c_str(), c.size), 0);
    const platform::HostFile file{path, c.name};
    EXPECT_EQ(platform::TryReadFileBytes(file, limit).has_value(), c.read) << c.name;
    if (c.read) {
      EXPECT_EQ(platform::ReadFileBytes(file, limit).size(), static_cast<size_t>(c.size));
      EXPECT_EQ(platform::ReadPresentFileBytes(file, limit)->size(), static_cast<size_t>(c.size));
      continue;
    }
    const std::string message = std::string("Cannot open file \"") + c.name +
                                "\". Larger than 1000 bytes, the most the player reads of a test file";
    try {
      platform::ReadPresentFileBytes(file, limit);
      ADD_FAILURE() << c.name << " was read";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  EXPECT_EQ(platform::ReadPresentFileBytes({folder.path() / "нет.txt", "нет.txt"}, limit), std::nullopt);
}

// /proc tells no size: its files are read to their end, yet not past the
// limit however long they go on.
TEST(FileBytes, AFileWithoutASizeIsCutAtTheLimit) {
  const platform::SizeLimit limit{16, "16 bytes", "a test file"};
  EXPECT_EQ(platform::TryReadFileBytes({"/proc/self/status", "status"}, limit), std::nullopt);
}

}  // namespace
