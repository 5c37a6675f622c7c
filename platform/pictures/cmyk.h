#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Turns pixels decoded as four inks (the bytes C, M, Y, K of each pixel, in
// that order) into 0x00RRGGBB, in place. The inks are stored inverted, as
// Adobe's programs write CMYK and YCCK JPEGs, so 255 means no ink; libjpeg's
// own tools and ImageMagick read every four-ink JPEG that way and show
// red = C * K / 255, green = M * K / 255, blue = Y * K / 255, rounded.
void CmykToRgb(uint32_t* pixels, size_t count);

// The same for pixels decoded as YCCK, the inks' form inside most four-ink
// JPEGs (the bytes Y, Cb, Cr, K): libjpeg turns Y, Cb and Cr into C, M and Y
// one pixel at a time, and a picture costs half as much again when the turn
// and the one above are made together, four pixels at once. Within 1 of
// libjpeg's YCCK to CMYK followed by CmykToRgb.
void YcckToRgb(uint32_t* pixels, size_t count);

}  // namespace platform
