#pragma once

#include <SDL_surface.h>

#include "platform/pictures/bitmap.h"

namespace platform {

// SDL's scaled blit takes the part of the picture that shows rounded to whole
// pixels: a picture stretched so far that less than one of its pixels shows
// would draw nothing. True when drawing `bitmap` stretched to `target` into
// `surface` (within its clipping) is such a case.
bool ShowsUnderAPixel(const Bitmap& bitmap, const SDL_Rect& target, const SDL_Surface& surface);

// Draws the part of `bitmap` stretched to `target` that shows within the
// surface's clipping, each pixel taken from the picture's nearest pixel.
void DrawFarStretched(const Bitmap& bitmap, const SDL_Rect& target, SDL_Surface* surface);

}  // namespace platform
