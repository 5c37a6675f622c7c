#include "ui/menu_button.h"

#include <gtest/gtest.h>

#include "platform/text/cp1251.h"

namespace {

// The built-in button: a border, a pale face, and the name in dark letters
// inside the border, never over it.
TEST(BuiltInButton, HasItsBorderFaceAndDarkLettersInside) {
  const platform::SharedBitmap button = ui::BuiltInButton(platform::Win1251(u8"Продолжить"));
  ASSERT_EQ(button->width, 177);
  ASSERT_EQ(button->height, 25);
  const auto at = [&button](int x, int y) {
    return button->pixels[static_cast<size_t>(y) * 177 + static_cast<size_t>(x)] & 0xFFFFFF;
  };
  int dark = 0;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 177; ++x) {
      const bool border = x == 0 || y == 0 || x == 176 || y == 24;
      if (border) {
        EXPECT_EQ(at(x, y), 0x6E8FB8u) << x << "," << y;
      }
      dark += !border && (at(x, y) >> 16) < 0x80;
    }
  }
  EXPECT_GT(dark, 40) << "the name is written";
  EXPECT_EQ(at(3, 12), 0xD6E6F8u) << "the face beside the name";
}

}  // namespace
