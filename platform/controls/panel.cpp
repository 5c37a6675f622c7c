#include "platform/controls/panel.h"

#include "platform/raster/painter.h"

namespace platform {

void Panel::SetColour(Colour colour) {
  if (colour == colour_) return;
  colour_ = colour;
  Invalidate();
}

void Panel::Paint(Painter& painter, int x, int y) { painter.Fill({x, y, Width(), Height()}, ToRgb(colour_)); }

}  // namespace platform
