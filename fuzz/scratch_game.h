#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/text/cp1251.h"

namespace fuzz {

// A game folder that each input fills anew: in memory when the host has
// it, since the fuzzer writes one for every input.
class ScratchGame {
 public:
  explicit ScratchGame(const std::string& kind) {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    root_ = base / ("kadry-fuzz-" + kind + "-" + std::to_string(::getpid()));
  }
  ~ScratchGame() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  ScratchGame(const ScratchGame&) = delete;
  ScratchGame& operator=(const ScratchGame&) = delete;

  // Empties the folder for the next input.
  void Clear() {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  // A file named as the game names it (1251, backslashes between folders).
  void Write(std::string_view name1251, std::string_view bytes) {
    std::string name = platform::Cp1251ToUtf8(name1251);
    for (char& c : name) c = c == '\\' ? '/' : c;
    const std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace fuzz
