#include "platform/controls/image_view.h"

#include "platform/pictures/picture_file.h"
#include "platform/raster/painter.h"

namespace platform {

void ImageView::LoadPictureFile(const HostFile& file, PictureShown shown) {
  SetPicture(platform::LoadPictureFile(file, nullptr, shown));
}

void ImageView::SetPicture(SharedBitmap picture) {
  picture_ = std::move(picture);
  Invalidate();
}

void ImageView::Blank() {
  if (!picture_) return;
  const Rgb rgb = ToRgb(background_);
  const uint32_t pixel = (uint32_t{rgb.r} << 16) | (uint32_t{rgb.g} << 8) | rgb.b;
  SetPicture(std::make_shared<Bitmap>(picture_->width, picture_->height, pixel));
}

void ImageView::SetBackgroundColour(Colour colour) {
  if (colour == background_) return;
  background_ = colour;
  Invalidate();
}

SDL_Point ImageView::PictureOffset() const {
  if (!picture_) return {0, 0};
  return {std::max(0, (Width() - picture_->width) / 2), std::max(0, (Height() - picture_->height) / 2)};
}

void ImageView::Paint(Painter& painter, int x, int y) {
  const Rgb background = ToRgb(background_);
  if (!picture_) {
    painter.Fill({x, y, Width(), Height()}, background);
    return;
  }
  // The background shows only in the bands around the picture.
  const SDL_Point offset = PictureOffset();
  const int right = offset.x + picture_->width;
  const int bottom = offset.y + picture_->height;
  painter.Fill({x, y, Width(), offset.y}, background);
  painter.Fill({x, y + bottom, Width(), Height() - bottom}, background);
  painter.Fill({x, y + offset.y, offset.x, picture_->height}, background);
  painter.Fill({x + right, y + offset.y, Width() - right, picture_->height}, background);
  painter.DrawBitmap(picture_, {x + offset.x, y + offset.y, picture_->width, picture_->height});
}

}  // namespace platform
