#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/text/cp1251.h"

namespace testing_support {

// 1251 text from a UTF-8 literal, as the game files hold it.
inline std::string W(std::u8string_view text) { return platform::Win1251(text); }

// A folder of its own for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder();
  // The same under `parent` (a disk of its own).
  explicit TempFolder(const std::filesystem::path& parent);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes bytes to a file under the folder (host name, UTF-8), creating the
  // folders on the way; returns its path.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;
  std::filesystem::path MakeFolder(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path path_;
};

// Sets every folder's modification time below and at `root` two seconds into
// the past, so that cached listings count as settled.
void AgeFolders(const std::filesystem::path& root);

std::string ReadAll(const std::filesystem::path& path);

// Runs a test body with another working directory and restores it.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& path);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace testing_support
