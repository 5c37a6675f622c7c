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

// The same for a row of YCCK, the inks' form inside most four-ink JPEGs, as
// libjpeg's planes hold it: Y, Cb, Cr and K apart. libjpeg would turn Y, Cb
// and Cr into C, M and Y a pixel at a time and interleave the four planes;
// made in one step from the planes, four pixels at once, a picture costs
// far less. Within 1 of libjpeg's YCCK to CMYK followed by CmykToRgb.
struct YcckRow {
  const uint8_t* y;
  const uint8_t* cb;
  const uint8_t* cr;
  const uint8_t* k;
};
void YcckToRgb(const YcckRow& row, uint32_t* out, size_t count);

}  // namespace platform
