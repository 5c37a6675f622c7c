#pragma once

#include "platform/controls/control.h"
#include "platform/files/host_file.h"
#include "platform/pictures/bitmap.h"
#include "platform/raster/colour.h"

namespace platform {

// An image view: its picture at 100 % zoom, centred on each axis where it is
// smaller than the view (the odd pixel of the remainder dropped), clipped at
// the right and bottom where it is larger, and the view's background colour
// around it. The mouse does nothing to the picture; a press gives the view
// the keyboard focus.
class ImageView : public Control {
 public:
  ImageView() : Control(true) {}

  bool CanFocus() const override { return true; }
  bool Opaque() const override { return true; }

  // Throws Error when the file cannot be opened or read; the view keeps the
  // picture it had. With `shown`, no more than that is decoded of a larger
  // picture (the view shows its top-left corner): for a view that never
  // grows.
  void LoadPictureFile(const HostFile& file, PictureShown shown = {});
  void SetPicture(SharedBitmap picture);
  const SharedBitmap& Picture() const { return picture_; }
  // Every pixel of the present picture takes the background colour; the
  // picture keeps its size.
  void Blank();
  void SetBackgroundColour(Colour colour);
  Colour BackgroundColour() const { return background_; }

  // Where the picture's top-left corner lies in the view.
  SDL_Point PictureOffset() const;

 protected:
  void Paint(Painter& painter, int x, int y) override;

 private:
  SharedBitmap picture_;
  Colour background_ = kClWindow;
};

}  // namespace platform
