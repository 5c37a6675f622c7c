#pragma once

#include "platform/controls/control.h"
#include "platform/raster/colour.h"

namespace platform {

// A window child that holds others and fills its area with its colour.
class Panel : public Control {
 public:
  Panel() : Control(true) {}
  bool Opaque() const override { return true; }
  void SetColour(Colour colour);
  Colour GetColour() const { return colour_; }
  // The platform panel's raised bevel, one pixel wide; the controls on the
  // panel are placed inside it.
  void SetRaisedBevel(bool raised);

 protected:
  void Paint(Painter& painter, int x, int y) override;

 private:
  Colour colour_ = kClBtnFace;
  bool raised_ = false;
};

}  // namespace platform
