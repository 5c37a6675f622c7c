/*
 * Asks SDL for display 0's desktop mode, which needs the video subsystem to be initialised first.
 */
#include "platform/controls/screen.h"

#include <SDL.h>

namespace platform {

std::optional<ScreenSize> DesktopSize() {
  SDL_DisplayMode mode{};
  if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) return std::nullopt;
  return ScreenSize{mode.w, mode.h};
}

}  // namespace platform
