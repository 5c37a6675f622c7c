#include "platform/controls/label.h"

#include <utility>

#include "platform/fonts/caption_fit.h"
#include "platform/raster/painter.h"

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

// As the games' platform's font, a colour set to the one the font has is no
// change: the label keeps the size it was given.
void Label::SetFontColour(Colour colour) {
  if (colour == font_.colour) return;
  Font font = font_;
  font.colour = colour;
  SetFont(font);
}

void Label::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Changed();
}

void Label::SetFitWidth(int width) {
  fitWidth_ = width;
  if (autoSize_) SetWidth(Squeezed() ? fitWidth_ : layout_.width);
  Invalidate();
}

bool Label::Squeezed() const { return fitWidth_ > 0 && layout_.width > fitWidth_; }

void Label::SetColour(Colour colour) {
  if (colour == colour_) return;
  colour_ = colour;
  Invalidate();
}

void Label::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

// A frame sets every caption and colour anew, mostly to what they were:
// the caption is laid out again only when its text or its font changed, the
// colour aside, which does not move a letter.
void Label::Changed() {
  Font shape = font_;
  shape.colour = Colour{};
  if (!laidOut_ || caption_ != laidOutCaption_ || shape != laidOutFont_) {
    layout_ = LayOutCaption(OpenFont(font_), caption_);
    laidOutCaption_ = caption_;
    laidOutFont_ = std::move(shape);
    laidOut_ = true;
  }
  if (autoSize_) SetBounds(Left(), Top(), Squeezed() ? fitWidth_ : layout_.width, layout_.height);
  Invalidate();
}

// The drawing of the caption is made again only when what it shows changed
// since it was made: a frame sets each caption and colour anew, mostly to
// what they were, and the same caption often passes through another first.
uint64_t Label::DrawingVersion() {
  if (drawingVersion_ == 0 || caption_ != drawnCaption_ || font_ != drawnFont_ || fitWidth_ != drawnFitWidth_) {
    drawnCaption_ = caption_;
    drawnFont_ = font_;
    drawnFitWidth_ = fitWidth_;
    drawingVersion_ = Version();
  }
  return drawingVersion_;
}

void Label::Paint(Painter& painter, int x, int y) {
  if (!transparent_) painter.Fill({x, y, Width(), Height()}, ToRgb(colour_));
  if (caption_.empty()) return;
  painter.DrawSurface(
      this, 0, DrawingVersion(),
      [this] {
        SdlSurfacePtr drawn = RenderCaption(OpenFont(font_), layout_, font_.colour);
        return Squeezed() ? SqueezeLines(drawn.get(), layout_, fitWidth_) : std::move(drawn);
      },
      x, y);
}

}  // namespace platform
