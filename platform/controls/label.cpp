#include "platform/controls/label.h"

#include "platform/controls/painter.h"

namespace platform {

void Label::SetCaption(std::string caption1251) {
  caption_ = std::move(caption1251);
  Changed();
}

void Label::SetFont(const Font& font) {
  font_ = font;
  Changed();
}

void Label::SetCaptionAndFont(std::string caption1251, const Font& font) {
  caption_ = std::move(caption1251);
  font_ = font;
  Changed();
}

void Label::SetFontColour(Colour colour) {
  Font font = font_;
  font.colour = colour;
  SetFont(font);
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Changed();
}

void Label::SetColour(Colour colour) {
  colour_ = colour;
  Invalidate();
}

void Label::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

void Label::Changed() {
  layout_ = LayOutCaption(OpenFont(font_), caption_);
  if (autoSize_) SetBounds(Left(), Top(), layout_.width, layout_.height);
  Invalidate();
}

void Label::Paint(Painter& painter, int x, int y) {
  if (!transparent_) painter.Fill({x, y, Width(), Height()}, ToRgb(colour_));
  if (caption_.empty()) return;
  painter.DrawSurface(this, 0, Version(), [this] { return RenderCaption(OpenFont(font_), layout_, font_.colour); }, x,
                      y);
}

}  // namespace platform
