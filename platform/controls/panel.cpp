/*
 * Holds a background colour and an optional bevel; the setters ask for a repaint only when a value
 * really changes.
 */
#include "platform/controls/panel.h"

#include "platform/controls/edges.h"
#include "platform/raster/painter.h"

namespace platform {

void Panel::SetColour(Colour colour) {
  if (colour == colour_) return;
  colour_ = colour;
  Invalidate();
}

void Panel::SetRaisedBevel(bool raised) {
  if (raised == raised_) return;
  raised_ = raised;
  Invalidate();
}

void Panel::Paint(Painter& painter, int x, int y) {
  painter.Fill({x, y, Width(), Height()}, ToRgb(colour_));
  // Drawn after the fill, which covers the whole area and would hide it.
  if (raised_) PaintEdge(painter, {x, y, Width(), Height()}, kClBtnHighlight, kClBtnShadow);
}

}  // namespace platform
