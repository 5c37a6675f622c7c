#pragma once

namespace ui {

// Where the game's two windows stand on the screen. The menu is centred on
// the screen the first time it shows (at 0,0 on an 800x600 screen, as the
// original placed it) and the player window takes the same place, so the
// game never jumps between two corners.
struct WindowPlace {
  int left = 0;
  int top = 0;
};

}  // namespace ui
