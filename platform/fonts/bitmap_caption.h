#pragma once

#include <string>

#include "platform/fonts/font.h"
#include "platform/pictures/bitmap.h"
#include "platform/raster/colour.h"

namespace platform {

// Draws a caption (1251) into a picture's own pixels, centred, leaving a
// margin of `margin` pixels on every side untouched: how a built-in button
// picture gets its name.
void DrawCaptionCentred(Bitmap& bitmap, const std::string& caption1251, const Font& font, int margin);

}  // namespace platform
