#include "platform/controls/image_view.h"

#include <algorithm>

#include "platform/pictures/picture_file.h"
#include "platform/raster/painter.h"

namespace platform {

// A new picture shows from its top-left corner; a blanked one stays where
// it was scrolled.
void ImageView::LoadPictureFile(const HostFile& file, PictureShown shown) {
  SharedBitmap loaded = platform::LoadPictureFile(file, nullptr, shown);
  horizontal_.SetPosition(0);
  vertical_.SetPosition(0);
  SetPicture(std::move(loaded));
}

void ImageView::SetPicture(SharedBitmap picture) {
  picture_ = std::move(picture);
  PlaceBars();
  Invalidate();
}

void ImageView::SetBounds(int left, int top, int width, int height) {
  Control::SetBounds(left, top, width, height);
  PlaceBars();
}

void ImageView::SetScrollBars(bool scrollBars) {
  scrollBars_ = scrollBars;
  PlaceBars();
  Invalidate();
}

// A bar for each direction in which the picture is larger than the whole
// view; with both, each stops short of the corner between them.
void ImageView::PlaceBars() {
  constexpr int kThick = ScrollBar::kThickness;
  bool wide = scrollBars_ && picture_ && picture_->width > Width();
  bool tall = scrollBars_ && picture_ && picture_->height > Height();
  // A bar takes its room from the view, as in the platform's scrolling
  // views: a picture of the view's own height under a horizontal bar needs
  // the vertical one too, or its last rows could never be reached.
  tall = tall || (wide && picture_->height > Height() - kThick);
  wide = wide || (tall && picture_->width > Width() - kThick);
  horizontal_.Place(wide ? SDL_Rect{0, Height() - kThick, Width() - (tall ? kThick : 0), kThick} : SDL_Rect{});
  vertical_.Place(tall ? SDL_Rect{Width() - kThick, 0, kThick, Height() - (wide ? kThick : 0)} : SDL_Rect{});
  const SDL_Rect client = ClientArea();
  // An arrow moves the picture by a tenth of what the view shows.
  horizontal_.SetRange(wide ? picture_->width : 0, client.w, std::max(1, client.w / 10));
  vertical_.SetRange(tall ? picture_->height : 0, client.h, std::max(1, client.h / 10));
}

SDL_Rect ImageView::ClientArea() const {
  return {0, 0, Width() - (vertical_.Shown() ? ScrollBar::kThickness : 0),
          Height() - (horizontal_.Shown() ? ScrollBar::kThickness : 0)};
}

void ImageView::HandleMouseDown(int x, int y, MouseButton button) {
  pressedBar_ = nullptr;
  if (button != MouseButton::Left) return;
  for (ScrollBar* bar : {&horizontal_, &vertical_}) {
    if (!bar->Contains({x, y})) continue;
    pressedBar_ = bar;
    if (bar->Press({x, y})) Invalidate();
  }
}

void ImageView::HandleMouseDrag(int x, int y) {
  if (pressedBar_ && pressedBar_->Drag({x, y})) Invalidate();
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
  const SDL_Rect client = ClientArea();
  return {std::max(0, (client.w - picture_->width) / 2) - horizontal_.Position(),
          std::max(0, (client.h - picture_->height) / 2) - vertical_.Position()};
}

void ImageView::Paint(Painter& painter, int x, int y) {
  const Rgb background = ToRgb(background_);
  if (!picture_) {
    painter.Fill({x, y, Width(), Height()}, background);
    return;
  }
  // The background shows only in the bands around the picture; the bars
  // lie over the view's right and bottom edges, the corner between them
  // in the buttons' colour.
  const SDL_Rect client = ClientArea();
  painter.PushClip({x, y, client.w, client.h});
  const SDL_Point offset = PictureOffset();
  const int right = offset.x + picture_->width;
  const int bottom = offset.y + picture_->height;
  painter.Fill({x, y, client.w, offset.y}, background);
  painter.Fill({x, y + bottom, client.w, client.h - bottom}, background);
  painter.Fill({x, y + offset.y, offset.x, picture_->height}, background);
  painter.Fill({x + right, y + offset.y, client.w - right, picture_->height}, background);
  painter.DrawBitmap(picture_, {x + offset.x, y + offset.y, picture_->width, picture_->height});
  painter.PopClip();
  horizontal_.Paint(painter, x, y);
  vertical_.Paint(painter, x, y);
  if (horizontal_.Shown() && vertical_.Shown()) {
    painter.Fill({x + client.w, y + client.h, Width() - client.w, Height() - client.h}, ToRgb(kClBtnFace));
  }
}

}  // namespace platform
