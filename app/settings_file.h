#pragma once

#include <filesystem>

#include "app/command_line.h"
#include "ui/player_settings.h"

namespace app {

// Where the player keeps the user's settings: "kadry/settings.ini" in the
// user's configuration folder.
std::filesystem::path SettingsFile();
// Where the display choice was kept before the settings file took it over.
std::filesystem::path OldDisplayFile();

// The settings kept in `file`; each one missing, unreadable or out of its
// range is its default or brought into the range. A missing file reads as
// every default.
ui::PlayerSettings ReadSettings(const std::filesystem::path& file);

// Keeps the settings in `file`, written whole. False when it cannot be
// written; the game goes on all the same.
bool WriteSettings(const std::filesystem::path& file, const ui::PlayerSettings& settings);

// The settings of `file`, the first time with the display choice of the
// old `displayFile` carried over: that file is read once, its choice
// written into `file` (unless `file` already holds settings of its own),
// and removed.
ui::PlayerSettings ReadSettingsCarryingOld(const std::filesystem::path& file, const std::filesystem::path& displayFile);

// The settings with what the command line asked for in their place.
ui::PlayerSettings WithCommandLine(ui::PlayerSettings kept, const CommandLine& options);

}  // namespace app
