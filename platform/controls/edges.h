#pragma once

#include <SDL_rect.h>

#include "platform/raster/colour.h"

namespace platform {

class Painter;

// A rectangle's edge, one pixel wide: `light` on the top and left, `dark`
// on the bottom and right.
void PaintEdge(Painter& painter, const SDL_Rect& r, Colour light, Colour dark);

// The two-pixel raised edge of a scroll bar's buttons and thumb; the area
// inside it.
SDL_Rect PaintRaisedEdge(Painter& painter, const SDL_Rect& r);

// The two-pixel sunken border of a list or an edit; the area inside it.
SDL_Rect PaintSunkenBorder(Painter& painter, const SDL_Rect& r);

// The rectangle `r` less `by` pixels on every side.
SDL_Rect Inset(const SDL_Rect& r, int by);

}  // namespace platform
