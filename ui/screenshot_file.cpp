/*
 * Builds a screenshot's path from the game folder's name and the local time, leaving it to
 * FreeName to avoid names already taken.
 */
#include "ui/screenshot_file.h"

#include <string>
#include <string_view>

#include "platform/files/free_name.h"
#include "platform/text/local_time.h"

namespace ui {
namespace {

// The folder's own name, however the path to it ends ("game/", "game/.").
std::string GameName(const std::filesystem::path& gameFolder) {
  std::filesystem::path folder = std::filesystem::absolute(gameFolder).lexically_normal();
  // After normalising, "game/." ends in a slash and has an empty last part, so the name is taken
  // from the parent.
  if (!folder.has_filename()) folder = folder.parent_path();
  std::string name = folder.filename().string();
  for (char& c : name) {
    // Where char is signed, the bytes of UTF-8 letters are negative; the test against 0 keeps them
    // from passing for control characters.
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos || (c >= 0 && c < ' ')) c = '_';
  }
  return name.empty() ? "kadry" : name;
}

}  // namespace

std::filesystem::path ScreenshotFile(const std::filesystem::path& folder, const std::filesystem::path& gameFolder,
                                     std::time_t when) {
  return platform::FreeName(folder, GameName(gameFolder) + "-" + platform::LocalTimeText(when, platform::kFileNameTime),
                            ".png");
}

}  // namespace ui
