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

 protected:
  void Paint(Painter& painter, int x, int y) override;

 private:
  Colour colour_ = kClBtnFace;
};

}  // namespace platform
