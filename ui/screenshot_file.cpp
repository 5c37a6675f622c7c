#include "ui/screenshot_file.h"

#include <array>
#include <string>
#include <string_view>
#include <system_error>

namespace ui {
namespace {

// The folder's own name, however the path to it ends ("game/", "game/.").
std::string GameName(const std::filesystem::path& gameFolder) {
  std::filesystem::path folder = std::filesystem::absolute(gameFolder).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();
  std::string name = folder.filename().string();
  for (char& c : name) {
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos || (c >= 0 && c < ' ')) c = '_';
  }
  return name.empty() ? "kadry" : name;
}

// Any entry counts, a link that leads nowhere too: the picture must never be
// written where a link points. A name the host cannot tell of (a folder that
// cannot be searched) is free, and the writing says why it fails.
bool Taken(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::symlink_status(file, error).type();
  return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

std::string LocalTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  std::array<char, 32> text{};
  return {text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%d %H-%M-%S", &local)};
}

}  // namespace

std::filesystem::path ScreenshotFile(const std::filesystem::path& folder, const std::filesystem::path& gameFolder,
                                     std::time_t when) {
  const std::string stem = GameName(gameFolder) + "-" + LocalTime(when);
  std::filesystem::path file = folder / (stem + ".png");
  for (int number = 2; Taken(file); ++number) {
    file = folder / (stem + " (" + std::to_string(number) + ").png");
  }
  return file;
}

}  // namespace ui
