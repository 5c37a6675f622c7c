#pragma once

#include <SDL.h>

namespace platform {

// Draws a caption (ARGB8888, each pixel's alpha its coverage) over `target`
// with its top-left corner at (x, y), within the target's clip rectangle.
void BlendCaption(SDL_Surface* caption, SDL_Surface* target, int x, int y);

}  // namespace platform
