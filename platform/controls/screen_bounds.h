#pragma once

#include <SDL_rect.h>

struct SDL_Window;

namespace platform {

// The bounds of the screen `window` is on (the first screen when there is no
// window yet); with `usable`, without the desktop's panels. 800x600 at 0,0
// when the display cannot tell.
SDL_Rect ScreenBounds(SDL_Window* window, bool usable = false);

}  // namespace platform
