#pragma once

#include "platform/controls/control.h"
#include "platform/controls/label.h"
#include "platform/raster/colour.h"

namespace ui {

// The look the player's own panels over the game share (the story so far,
// the saves, the settings, the window's short line): a dark blue-grey, the
// marked row lighter, amber titles over white text.
inline constexpr platform::Colour kOverlayColour = 0x302820;
inline constexpr platform::Colour kOverlayMarkedColour = 0x604830;
inline constexpr platform::Colour kOverlayTitleColour = 0x80C0FF;
inline constexpr platform::Colour kOverlayTextColour = 0xFFFFFF;

// A line of text on `parent` in the windows' default face, `height` as the
// fonts give it (negative: the characters' height in pixels).
platform::Label& AddOverlayLine(platform::Control& parent, platform::Colour colour, bool bold, int height = -13);

}  // namespace ui
