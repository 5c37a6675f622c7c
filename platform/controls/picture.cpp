/*
 * Shows a shared bitmap; loading a file and switching auto-size both go through SetPicture, which
 * stores the bitmap, adjusts the bounds and asks for a repaint.
 */
#include "platform/controls/picture.h"

#include "platform/pictures/picture_file.h"
#include "platform/raster/painter.h"

namespace platform {

void Picture::SetStretch(bool stretch) {
  stretch_ = stretch;
  Invalidate();
}

void Picture::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  // Setting the current picture again applies its size at once when auto-size is turned on.
  SetPicture(picture_);
}

void Picture::LoadPictureFile(const HostFile& file) { SetPicture(platform::LoadPictureFile(file)); }

void Picture::SetPicture(SharedBitmap picture) {
  picture_ = std::move(picture);
  // A null picture leaves the bounds as they were.
  if (autoSize_ && picture_) SetBounds(Left(), Top(), picture_->width, picture_->height);
  Invalidate();
}

void Picture::Paint(Painter& painter, int x, int y) {
  if (!picture_) return;
  const SDL_Rect target =
      stretch_ ? SDL_Rect{x, y, Width(), Height()} : SDL_Rect{x, y, picture_->width, picture_->height};
  painter.DrawBitmap(picture_, target);
}

}  // namespace platform
