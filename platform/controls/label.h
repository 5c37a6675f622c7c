#pragma once

#include <string>

#include "platform/controls/control.h"
#include "platform/fonts/caption.h"
#include "platform/fonts/font.h"

namespace platform {

// A label: a caption drawn in its font, left-aligned from its top-left
// corner, without word wrap. A transparent label paints only its characters,
// yet a press anywhere in its rectangle hits it. An auto-sized label takes
// the size of its caption whenever the caption or the font changes; a size
// set afterwards holds until the next such change.
class Label : public Control {
 public:
  Label() : Control(false) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption1251);
  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font);
  // Both at once, measured once: what a label made in code needs.
  void SetCaptionAndFont(std::string caption1251, const Font& font);
  // A real change of colour is a change of font; the colour the font has
  // already changes nothing.
  void SetFontColour(Colour colour);
  void SetAutoSize(bool autoSize);
  // Lines wider than `width` are drawn squeezed to it, and an auto-sized
  // label is no wider (its height stays); 0 leaves every line as wide as
  // the font makes it.
  void SetFitWidth(int width);
  // The background colour, painted only when the label is not transparent.
  void SetColour(Colour colour);
  Colour GetColour() const { return colour_; }
  void SetTransparent(bool transparent);

 protected:
  void Paint(Painter& painter, int x, int y) override;

 private:
  void Changed();
  bool Squeezed() const;
  uint64_t DrawingVersion();

  std::string caption_;
  Font font_;
  Colour colour_ = kClBtnFace;
  bool autoSize_ = true;
  int fitWidth_ = 0;
  bool transparent_ = true;
  CaptionLayout layout_;
  bool laidOut_ = false;
  std::string laidOutCaption_;
  Font laidOutFont_;  // its colour left out
  // What the kept drawing of the caption shows.
  std::string drawnCaption_;
  Font drawnFont_;
  int drawnFitWidth_ = 0;
  uint64_t drawingVersion_ = 0;
};

}  // namespace platform
