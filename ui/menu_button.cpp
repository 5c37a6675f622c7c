#include "ui/menu_button.h"

#include <memory>

#include "platform/fonts/bitmap_caption.h"

namespace ui {
namespace {

constexpr int kWidth = 177;
constexpr int kHeight = 25;
constexpr uint32_t kFace = 0xD6E6F8;
constexpr uint32_t kBorder = 0x6E8FB8;
constexpr platform::Colour kLetters = 0x802010;  // dark blue: blue, green, red from the top byte down

}  // namespace

platform::SharedBitmap BuiltInButton(const std::string& caption1251) {
  auto button = std::make_shared<platform::Bitmap>(kWidth, kHeight, kFace);
  auto at = [&button](int x, int y) -> uint32_t& {
    return button->pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
  };
  for (int x = 0; x < kWidth; ++x) at(x, 0) = at(x, kHeight - 1) = kBorder;
  for (int y = 0; y < kHeight; ++y) at(0, y) = at(kWidth - 1, y) = kBorder;

  // The letters never cover the border.
  platform::DrawCaptionCentred(*button, caption1251,
                               {.face = platform::kDefaultFace, .height = -13, .bold = true, .colour = kLetters}, 1);
  return button;
}

}  // namespace ui
