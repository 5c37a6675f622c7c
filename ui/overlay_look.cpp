/*
 * Adds a label to the parent in the default face, with the height, weight and colour asked for.
 */
#include "ui/overlay_look.h"

#include "platform/fonts/font.h"

namespace ui {

platform::Label& AddOverlayLine(platform::Control& parent, platform::Colour colour, bool bold, int height) {
  auto& label = parent.Add<platform::Label>();
  label.SetFont({.face = platform::kDefaultFace, .height = height, .bold = bold});
  label.SetFontColour(colour);
  return label;
}

}  // namespace ui
