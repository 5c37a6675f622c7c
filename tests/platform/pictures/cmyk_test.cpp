#include "platform/pictures/cmyk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// libjpeg's own YCCK to CMYK, in its fixed-point arithmetic: each of C, M
// and Y is 255 less the colour that Y, Cb and Cr make.
uint32_t LibjpegInks(uint32_t ycck) {
  const auto fixed = [](double factor) { return static_cast<int>(std::lround(factor * 65536.0)); };
  const int y = static_cast<int>(ycck & 0xFF);
  const int cb = static_cast<int>((ycck >> 8) & 0xFF) - 128;
  const int cr = static_cast<int>((ycck >> 16) & 0xFF) - 128;
  const auto ink = [y](int offset) { return static_cast<uint32_t>(255 - std::clamp(y + offset, 0, 255)); };
  const uint32_t c = ink((fixed(1.40200) * cr + 32768) >> 16);
  const uint32_t m = ink((-fixed(0.34414) * cb - fixed(0.71414) * cr + 32768) >> 16);
  const uint32_t yellow = ink((fixed(1.77200) * cb + 32768) >> 16);
  return c | (m << 8) | (yellow << 16) | (ycck & 0xFF000000);
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1) return false;
  }
  return true;
}

// A grid over every byte's range, the extremes that clamp included, in a
// count that leaves a tail of single pixels after the groups of four.
TEST(Cmyk, YcckShowsAsLibjpegsInksWould) {
  std::vector<uint8_t> planes[4];
  const uint8_t steps[] = {0, 1, 37, 64, 127, 128, 129, 200, 254, 255};
  for (uint8_t y : steps) {
    for (uint8_t cb : steps) {
      for (uint8_t cr : steps) {
        for (uint8_t k : {0, 90, 255}) {
          const uint8_t bytes[] = {y, cb, cr, k};
          for (int plane = 0; plane < 4; ++plane) planes[plane].push_back(bytes[plane]);
        }
      }
    }
  }
  const size_t count = planes[0].size() - 1;
  ASSERT_NE(count % 4, 0u);
  std::vector<uint32_t> shown(count);
  platform::YcckToRgb({planes[0].data(), planes[1].data(), planes[2].data(), planes[3].data()}, shown.data(), count);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t ycck = planes[0][i] | (planes[1][i] << 8) | (planes[2][i] << 16) | (uint32_t{planes[3][i]} << 24);
    std::vector<uint32_t> expected{LibjpegInks(ycck)};
    platform::CmykToRgb(expected.data(), 1);
    ASSERT_TRUE(Near(shown[i], expected[0]))
        << std::hex << "YCCK 0x" << ycck << " shows 0x" << shown[i] << ", libjpeg's inks 0x" << expected[0];
  }
}

}  // namespace
