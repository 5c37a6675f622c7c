#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/text/cp1251.h"

namespace fuzz {

// A path of this process's own for a target's scratch files: in memory when
// the host has it.
inline std::filesystem::path ScratchPath(const std::string& kind) {
  const std::filesystem::path shm = "/dev/shm";
  const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  return base / ("kadry-fuzz-" + kind + "-" + std::to_string(::getpid()));
}

// A scratch file of the target's own at ScratchPath, removed when the
// process ends, as it does after a fuzzing run or a run over the corpus.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& kind) : path_(ScratchPath(kind)) {}
  ~ScratchFile() {
    std::error_code error;
    std::filesystem::remove(path_, error);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A game folder that each input fills anew: in memory when the host has
// it, and only the files that differ from the last input's are written,
// since the fuzzer makes thousands of games a second.
class ScratchGame {
 public:
  explicit ScratchGame(const std::string& kind) : root_(ScratchPath(kind)) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~ScratchGame() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  ScratchGame(const ScratchGame&) = delete;
  ScratchGame& operator=(const ScratchGame&) = delete;

  // The next input's files follow; those it does not write go at End.
  void Begin() {
    for (auto& [path, file] : files_) file.wanted = false;
  }
  // A file named as the game names it (1251, backslashes between folders).
  // A later write of the same name replaces it.
  void Write(std::string_view name1251, std::string_view bytes) {
    std::string name = platform::Cp1251ToUtf8(name1251);
    for (char& c : name) c = c == '\\' ? '/' : c;
    const std::filesystem::path path = root_ / name;
    File& file = files_[path];
    file.wanted = true;
    if (file.written && file.bytes == bytes) return;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    file.bytes = bytes;
    file.written = true;
  }
  // Removes every other file, those the game itself wrote (a save) too, so
  // that no input depends on the one before.
  void End() {
    std::erase_if(files_, [](const auto& entry) { return !entry.second.wanted; });
    std::vector<std::filesystem::path> strays;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
      if (!entry.is_directory() && !files_.contains(entry.path())) strays.push_back(entry.path());
    }
    for (const std::filesystem::path& stray : strays) std::filesystem::remove(stray);
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  struct File {
    std::string bytes;
    bool written = false;
    bool wanted = false;
  };
  std::filesystem::path root_;
  std::map<std::filesystem::path, File> files_;
};

}  // namespace fuzz
