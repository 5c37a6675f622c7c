#include "platform/pictures/cmyk.h"

namespace platform {
namespace {

// a * b / 255 rounded to the nearest whole number, exact for bytes a and b,
// without a division.
constexpr uint32_t ScaledByte(uint32_t a, uint32_t b) {
  const uint32_t product = a * b + 128;
  return (product + (product >> 8)) >> 8;
}

}  // namespace

void CmykToRgb(uint32_t* pixels, size_t count) {
  // The bytes C, M, Y, K of a pixel read as one little-endian word, as the
  // bitmap's own pixels are (B, G, R, X), so the loop runs on whole words.
  for (size_t i = 0; i < count; ++i) {
    const uint32_t inks = pixels[i];
    const uint32_t black = inks >> 24;
    pixels[i] = (ScaledByte(inks & 0xFF, black) << 16) | (ScaledByte((inks >> 8) & 0xFF, black) << 8) |
                ScaledByte((inks >> 16) & 0xFF, black);
  }
}

}  // namespace platform
