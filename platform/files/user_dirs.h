#pragma once

#include <filesystem>

namespace platform {

// The user's folder for pictures, by the desktop's user-dirs rules: the
// XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs (a quoted
// "$HOME/..." or absolute path; the last good line counts), else ~/Pictures.
// The folder need not exist.
std::filesystem::path UserPicturesFolder();

}  // namespace platform
