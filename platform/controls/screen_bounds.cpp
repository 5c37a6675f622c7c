/*
 * Tries the usable bounds if asked, then the full bounds, then a fixed default, accepting only a
 * non-empty rectangle.
 */
#include "platform/controls/screen_bounds.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

SDL_Rect ScreenBounds(SDL_Window* window, bool usable) {
  SDL_Rect bounds{0, 0, 800, 600};
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return bounds;
  // SDL reports a negative index on failure, which becomes the first display.
  const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  SDL_Rect found{0, 0, 0, 0};
  if (usable && SDL_GetDisplayUsableBounds(display, &found) == 0 && found.w > 0 && found.h > 0) return found;
  if (SDL_GetDisplayBounds(display, &found) == 0 && found.w > 0 && found.h > 0) return found;
  return bounds;
}

}  // namespace platform
