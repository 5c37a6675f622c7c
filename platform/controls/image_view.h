#pragma once

#include "platform/controls/control.h"
#include "platform/controls/scroll_bar.h"
#include "platform/files/host_file.h"
#include "platform/pictures/bitmap.h"
#include "platform/raster/colour.h"

namespace platform {

// An image view: its picture at 100 % zoom, centred on each axis where it is
// smaller than the view (the odd pixel of the remainder dropped), clipped at
// the right and bottom where it is larger, and the view's background colour
// around it. A view with scroll bars shows one along each direction in
// which the picture is larger than what the view shows of it (the other
// bar, once shown, taking its room), and the picture scrolls by the bars
// alone. The mouse does nothing to the picture itself; a press
// gives the view the keyboard focus.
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

  void SetBounds(int left, int top, int width, int height) override;
  void SetScrollBars(bool scrollBars);
  const ScrollBar& HorizontalBar() const { return horizontal_; }
  const ScrollBar& VerticalBar() const { return vertical_; }

  // Where the picture's top-left corner lies in the view, scrolled.
  SDL_Point PictureOffset() const;

  void HandleMouseDown(int x, int y, MouseButton button) override;
  void HandleMouseDrag(int x, int y) override;

 protected:
  void Paint(Painter& painter, int x, int y) override;

 private:
  // Shows the bars the picture needs and gives them their lengths.
  void PlaceBars();
  // The view less its bars.
  SDL_Rect ClientArea() const;

  SharedBitmap picture_;
  Colour background_ = kClWindow;
  bool scrollBars_ = false;
  ScrollBar horizontal_{ScrollBar::Along::Horizontal};
  ScrollBar vertical_{ScrollBar::Along::Vertical};
  ScrollBar* pressedBar_ = nullptr;
};

}  // namespace platform
