/*
 * Draws three-dimensional edges as two nested one-pixel frames and returns the rectangle left
 * inside them.
 */
#include "platform/controls/edges.h"

#include <algorithm>

#include "platform/raster/painter.h"

namespace platform {

void PaintEdge(Painter& painter, const SDL_Rect& r, Colour light, Colour dark) {
  painter.Fill({r.x, r.y, r.w, 1}, ToRgb(light));
  painter.Fill({r.x, r.y, 1, r.h}, ToRgb(light));
  // The dark sides are painted last and so own the top right and bottom left corner pixels.
  painter.Fill({r.x, r.y + r.h - 1, r.w, 1}, ToRgb(dark));
  painter.Fill({r.x + r.w - 1, r.y, 1, r.h}, ToRgb(dark));
}

SDL_Rect Inset(const SDL_Rect& r, int by) {
  // A width of 3 inset by 2 gives 0, not -1.
  return {r.x + by, r.y + by, std::max(0, r.w - 2 * by), std::max(0, r.h - 2 * by)};
}

SDL_Rect PaintRaisedEdge(Painter& painter, const SDL_Rect& r) {
  PaintEdge(painter, r, kCl3DLight, kCl3DDkShadow);
  PaintEdge(painter, Inset(r, 1), kClBtnHighlight, kClBtnShadow);
  return Inset(r, 2);
}

SDL_Rect PaintSunkenBorder(Painter& painter, const SDL_Rect& r) {
  PaintEdge(painter, r, kClBtnShadow, kClBtnHighlight);
  PaintEdge(painter, Inset(r, 1), kCl3DDkShadow, kCl3DLight);
  return Inset(r, 2);
}

}  // namespace platform
