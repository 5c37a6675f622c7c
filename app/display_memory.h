#pragma once

#include <filesystem>

#include "app/command_line.h"
#include "platform/desktop/stage.h"

namespace app {

// Where the player remembers how the user last chose to see the game (full
// screen or a window, and its scale): "kadry/display.ini" in the user's
// configuration folder.
std::filesystem::path DisplayMemoryFile();

// The choice kept in `file`; the plain window at its own size when the file
// is missing, unreadable or holds something else. A value out of range is
// brought into it.
platform::DisplayChoice RecallDisplay(const std::filesystem::path& file);

// Keeps the choice in `file`, written whole. False when it cannot be
// written; the game goes on all the same.
bool RememberDisplay(const std::filesystem::path& file, const platform::DisplayChoice& choice);

// The remembered choice with what the command line asked for in its place.
platform::DisplayChoice WithCommandLine(platform::DisplayChoice remembered, const CommandLine& options);

}  // namespace app
