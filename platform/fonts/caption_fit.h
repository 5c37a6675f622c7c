#pragma once

#include "platform/fonts/caption.h"
#include "platform/raster/sdl_ptrs.h"

namespace platform {

// A caption drawn by RenderCaption with each line wider than `width` drawn
// squeezed to it, the others as they were: the games cut their texts into
// lines of a fixed number of characters, and a line that the face makes
// wider than its label's place on the window is still read whole.
SdlSurfacePtr SqueezeLines(SDL_Surface* drawn, const CaptionLayout& layout, int width);

}  // namespace platform
