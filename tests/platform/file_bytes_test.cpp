#include "platform/files/file_bytes.h"

#include <gtest/gtest.h>

#include "platform/errors/error.h"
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
    EXPECT_EQ(platform::ReadFileBytes(file), bytes) << size << " bytes";
  }
}

TEST(FileBytes, AFileThatReportsNoSizeIsStillReadToItsEnd) {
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
  EXPECT_EQ(error("папка"), "Cannot open file \"папка\". " + platform::SystemReason(EISDIR));
}

}  // namespace
