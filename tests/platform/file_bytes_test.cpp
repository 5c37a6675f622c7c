/*
 * Writes and reads real files and compares the bytes, or the exact message of a refusal. A reader
 * that throws platform::Error has its text caught and compared as a string, while TryReadFileBytes
 * and ProfileFile must turn the same refusal into an empty result or the caller's default. The
 * tests share no state, so their order does not matter.
 */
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
    // The pattern repeats every 251 bytes, which divides no power of two, so a block of such a
    // size lost or read twice shows as a difference.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    const platform::HostFile file{folder.path() / "data.bin", "data.bin"};
    platform::ReplaceFileBytes(file, bytes);
    EXPECT_EQ(platform::ReadFileBytes(file), bytes) << size << " bytes";
  }
}

TEST(FileBytes, AFileThatReportsNoSizeIsStillReadToItsEnd) {
  // Linux gives the size of such a file as 0, so a reader that relied on it would return nothing.
  const std::string status = platform::ReadFileBytes({"/proc/self/status", "status"});
  EXPECT_NE(status.find("Name:"), std::string::npos);
  EXPECT_NE(status.find("Pid:"), std::string::npos) << "read past the first read's worth";
}

TEST(FileBytes, MissingFilesAndFoldersCannotBeOpened) {
  TempFolder folder;
  folder.MakeFolder("папка");
  const auto error = [&](const char* name) {
    try {
      platform::ReadFileBytes({folder.path() / name, name});
    } catch (const platform::Error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(error("нет"), "Cannot open file \"нет\". " + platform::SystemReason(ENOENT));
  // Linux lets a folder be opened for reading and fails only the read, yet the message must be
  // that of a failed open.
  EXPECT_EQ(error("папка"), "Cannot open file \"папка\". " + platform::SystemReason(EISDIR));
}

// A FIFO, a device or a folder under a game file's name is refused at once
// with the usual message, by every reader of game files: none waits for a
// writer that never comes or reads a device that never ends.
TEST(FileBytes, OnlyRegularFilesAreRead) {
  TempFolder folder;
  // Nothing ever writes to this FIFO: a reader that opened it in the plain way would hang the
  // test.
  ASSERT_EQ(::mkfifo((folder.path() / "очередь.txt").c_str(), 0600), 0);
  // The link itself is harmless to open; what it leads to has to be judged.
  std::filesystem::create_symlink("/dev/zero", folder.path() / "устройство.txt");
  folder.MakeFolder("папка.txt");
  struct Case {
    const char* name;
    int reason;
  };
  const Case cases[] = {{"очередь.txt", EINVAL}, {"устройство.txt", EINVAL}, {"папка.txt", EISDIR}};
  for (const Case& c : cases) {
    const platform::HostFile file{folder.path() / c.name, c.name};
    const std::string message = std::string("Cannot open file \"") + c.name + "\". " + platform::SystemReason(c.reason);
    const auto error = [&](const auto& read) {
      try {
        read();
      } catch (const platform::Error& e) {
        return std::string(e.what());
      }
      return std::string("no error");
    };
    EXPECT_EQ(error([&] { platform::ReadFileBytes(file); }), message);
    EXPECT_EQ(error([&] { platform::ReadTextList(file); }), message);
    EXPECT_EQ(platform::TryReadFileBytes(file), std::nullopt) << c.name;
    EXPECT_EQ(platform::ProfileFile(file).ReadString("a", "b", "none"), "none") << c.name;
  }
}

}  // namespace
