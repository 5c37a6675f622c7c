#include "platform/raster/colour.h"

#include <gtest/gtest.h>

namespace {

using platform::Rgb;

TEST(Colour, PlainAndSystemColours) {
  struct Case {
    platform::Colour colour;
    Rgb rgb;
  };
  const Case cases[] = {
      {0, {0, 0, 0}},
      {255, {255, 0, 0}},
      {0x00FF00, {0, 255, 0}},
      {0xFF0000, {0, 0, 255}},
      {0x123456, {0x56, 0x34, 0x12}},
      {-16777211, {255, 255, 255}},                   // system colour 5, the window
      {-16777188, {0xD7, 0xE4, 0xF2}},                // 28, gradient of an inactive caption
      {-16777216, {0xC8, 0xC8, 0xC8}},                // 0, the scroll bar
      {-16777208, {0, 0, 0}},                         // 8, window text
      {static_cast<int32_t>(0xFF0000FF), {0, 0, 0}},  // no system colour 255
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ToRgb(c.colour), c.rgb) << c.colour;
}

}  // namespace
