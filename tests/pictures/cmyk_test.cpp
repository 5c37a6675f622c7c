#include "platform/pictures/cmyk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

uint32_t Shown(uint32_t inks, int shift) {
  const double product = static_cast<double>((inks >> shift) & 0xFF) * static_cast<double>(inks >> 24);
  return static_cast<uint32_t>(std::lround(product / 255.0)) << (16 - shift);
}

// Every pair of an ink and black, with each of the three inks in its place,
// against libjpeg-turbo's own rule: red = C * K / 255, rounded, and so on.
TEST(Cmyk, EveryInkAndBlackAsLibjpegShowsThem) {
  std::vector<uint32_t> pixels;
  for (uint32_t ink = 0; ink < 256; ++ink) {
    for (uint32_t black = 0; black < 256; ++black) {
      pixels.push_back(ink | ((255 - ink) << 8) | ((ink * 7 % 256) << 16) | (black << 24));
    }
  }
  std::vector<uint32_t> shown = pixels;
  platform::CmykToRgb(shown.data(), shown.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    ASSERT_EQ(shown[i], Shown(pixels[i], 0) | Shown(pixels[i], 8) | Shown(pixels[i], 16))
        << std::hex << "inks 0x" << pixels[i];
  }
}

}  // namespace
