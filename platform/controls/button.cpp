/*
 * Draws a push button and turns Return and Space into clicks. Paint asks the control host whether
 * this button has the focus, then builds the picture from the outside in: face, edges, caption,
 * focus mark. The setters call Invalidate, which renews the version that Paint hands on with the
 * caption's drawing.
 */
#include "platform/controls/button.h"

#include "platform/controls/edges.h"
#include "platform/fonts/caption.h"
#include "platform/raster/painter.h"

namespace platform {
namespace {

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
  // Calling an empty OnClick would throw, so it is tested first.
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
    PaintEdge(painter, face, kClWindowFrame, kClWindowFrame);
    // The focus frame takes the outermost pixel, so both raised edges move in by one.
    face = Inset(face, 1);
  }
  PaintEdge(painter, face, kClBtnHighlight, kCl3DDkShadow);
  PaintEdge(painter, Inset(face, 1), kClBtnFace, kClBtnShadow);
  TTF_Font* font = OpenFont(font_);
  const CaptionLayout layout = LayOutCaption(font, caption_);
  // Centred on the full width, not the inset face, so the caption stays put when the focus comes:
  // width 75 and caption 41 give x + 17.
  painter.DrawSurface(
      this, 0, Version(), [&] { return RenderCaption(font, layout, font_.colour); }, x + (Width() - layout.width) / 2,
      y + (Height() - layout.height) / 2);
  if (Focused()) FocusMark(painter, {x + 4, y + 4, Width() - 8, Height() - 8}, ToRgb(font_.colour));
}

}  // namespace platform
