#include "app/library/game_inside.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "app/command_line.h"

namespace app {
namespace {

constexpr int kDeepest = 3;

// The folders in `folder`, by name; links are none.
std::vector<std::filesystem::path> FoldersIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.symlink_status(error).type() == std::filesystem::file_type::directory) {
      folders.push_back(entry.path().filename());
    }
  }
  std::ranges::sort(folders);
  return folders;
}

}  // namespace

std::optional<std::filesystem::path> GameInside(const std::filesystem::path& root) {
  // Breadth first: a folder of sketches or of an older version deeper
  // down is not the game.
  std::vector<std::filesystem::path> level{{}};
  for (int depth = 0; depth <= kDeepest; ++depth) {
    std::vector<std::filesystem::path> deeper;
    for (const std::filesystem::path& folder : level) {
      const std::filesystem::path full = folder.empty() ? root : root / folder;
      if (HasFrameList(full)) return folder;
      for (const std::filesystem::path& inner : FoldersIn(full)) deeper.push_back(folder / inner);
    }
    level = std::move(deeper);
  }
  return std::nullopt;
}

}  // namespace app
