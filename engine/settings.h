#pragma once

#include <cstdint>
#include <string>

#include "engine/game_files.h"

namespace engine {

// What "Настройки.ini" in the game folder sets. A missing file or key, or a
// number that does not read, gives the default.
struct Settings {
  std::string scoreCaption;      // shown before the score
  int32_t scoreColour = 0;       // text colour of both score labels
  bool showMenuScore = true;     // the menu's score label
  bool showPlayerScore = true;   // the player window's score label
  int32_t backgroundColour = 0;  // behind the pictures until a frame sets its own
};

Settings ReadSettings(GameFiles& files);

}  // namespace engine
