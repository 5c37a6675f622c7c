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
  if (colour == colour_) return;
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

// The drawing of the caption is made again only when what it shows changed
// since it was made: a frame sets each caption and colour anew, mostly to
// what they were, and the same caption often passes through another first.
uint64_t Label::DrawingVersion() {
  if (drawingVersion_ == 0 || caption_ != drawnCaption_ || font_ != drawnFont_) {
    drawnCaption_ = caption_;
    drawnFont_ = font_;
    drawingVersion_ = Version();
  }
  return drawingVersion_;
}

void Label::Paint(Painter& painter, int x, int y) {
  if (!transparent_) painter.Fill({x, y, Width(), Height()}, ToRgb(colour_));
  if (caption_.empty()) return;
  painter.DrawSurface(
      this, 0, DrawingVersion(), [this] { return RenderCaption(OpenFont(font_), layout_, font_.colour); }, x, y);
}

}  // namespace platform
