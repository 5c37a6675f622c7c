#pragma once

#include <ctime>
#include <filesystem>

namespace ui {

// Where a screenshot of the game in `gameFolder` taken at `when` goes in
// `folder`: "<game>-2026-12-20 14-03-07.png" in local time, " (2)",
// " (3)"... before ".png" for those taken in the same second. The game's name
// keeps none of the characters that the games' platform refuses in names.
std::filesystem::path ScreenshotFile(const std::filesystem::path& folder, const std::filesystem::path& gameFolder,
                                     std::time_t when);

}  // namespace ui
