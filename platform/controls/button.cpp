#include "platform/controls/button.h"

#include "platform/fonts/caption.h"
#include "platform/raster/painter.h"

namespace platform {
namespace {

// A rectangle's edge, one pixel wide: light on the top and left, dark on the
// bottom and right, as a raised face is drawn.
void Edge(Painter& painter, const SDL_Rect& r, Colour light, Colour dark) {
  painter.Fill({r.x, r.y, r.w, 1}, ToRgb(light));
  painter.Fill({r.x, r.y, 1, r.h}, ToRgb(light));
  painter.Fill({r.x, r.y + r.h - 1, r.w, 1}, ToRgb(dark));
  painter.Fill({r.x + r.w - 1, r.y, 1, r.h}, ToRgb(dark));
}

// The dotted rectangle that marks the focus, every other pixel.
void FocusMark(Painter& painter, const SDL_Rect& r, Rgb colour) {
  for (int i = 0; i < r.w; i += 2) {
    painter.Fill({r.x + i, r.y, 1, 1}, colour);
    painter.Fill({r.x + i, r.y + r.h - 1, 1, 1}, colour);
  }
  for (int i = 0; i < r.h; i += 2) {
    painter.Fill({r.x, r.y + i, 1, 1}, colour);
    painter.Fill({r.x + r.w - 1, r.y + i, 1, 1}, colour);
  }
}

}  // namespace

void Button::SetCaption(std::string caption1251) {
  caption_ = std::move(caption1251);
  Invalidate();
}

void Button::SetFont(const Font& font) {
  font_ = font;
  Invalidate();
}

void Button::HandleKeyDown(int key) {
  if ((key == kKeyReturn || key == kKeySpace) && OnClick) OnClick(*this);
}

bool Button::Focused() {
  const ControlHost* host = Host();
  return host && host->Focused() == this;
}

void Button::Paint(Painter& painter, int x, int y) {
  SDL_Rect face{x, y, Width(), Height()};
  painter.Fill(face, ToRgb(kClBtnFace));
  if (Focused()) {
    Edge(painter, face, kClWindowFrame, kClWindowFrame);
    face = {face.x + 1, face.y + 1, face.w - 2, face.h - 2};
  }
  Edge(painter, face, kClBtnHighlight, kCl3DDkShadow);
  Edge(painter, {face.x + 1, face.y + 1, face.w - 2, face.h - 2}, kClBtnFace, kClBtnShadow);
  TTF_Font* font = OpenFont(font_);
  const CaptionLayout layout = LayOutCaption(font, caption_);
  painter.DrawSurface(
      this, 0, Version(), [&] { return RenderCaption(font, layout, font_.colour); }, x + (Width() - layout.width) / 2,
      y + (Height() - layout.height) / 2);
  if (Focused()) FocusMark(painter, {x + 4, y + 4, Width() - 8, Height() - 8}, ToRgb(font_.colour));
}

}  // namespace platform
