#pragma once

#include <filesystem>
#include <optional>

namespace app {

// Asks the user for a game folder with the desktop's folder chooser (zenity)
// when one is installed. Without one, a message says how to start a game.
// None when nothing was chosen.
std::optional<std::filesystem::path> ChooseGameFolder();

}  // namespace app
