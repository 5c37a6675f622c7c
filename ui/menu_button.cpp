#include "ui/menu_button.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/controls/caption.h"
#include "platform/controls/font.h"

namespace ui {
namespace {

constexpr int kWidth = 177;
constexpr int kHeight = 25;
constexpr uint32_t kFace = 0xD6E6F8;
constexpr uint32_t kBorder = 0x6E8FB8;
constexpr platform::Colour kLetters = 0x802010;  // dark blue: blue, green, red from the top byte down

uint32_t Blend(uint32_t under, uint32_t over, uint32_t alpha) {
  uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const uint32_t a = (under >> shift) & 0xFF;
    const uint32_t b = (over >> shift) & 0xFF;
    out |= ((a * (255 - alpha) + b * alpha) / 255) << shift;
  }
  return out;
}

}  // namespace

platform::SharedBitmap BuiltInButton(const std::string& caption1251) {
  auto button = std::make_shared<platform::Bitmap>(kWidth, kHeight, kFace);
  for (int x = 0; x < kWidth; ++x) button->pixels[x] = button->pixels[(kHeight - 1) * kWidth + x] = kBorder;
  for (int y = 0; y < kHeight; ++y) button->pixels[y * kWidth] = button->pixels[y * kWidth + kWidth - 1] = kBorder;

  TTF_Font* font = platform::OpenFont({.face = "MS Sans Serif", .height = -13, .bold = true});
  const platform::CaptionLayout layout = platform::LayOutCaption(font, caption1251);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> letters(platform::RenderCaption(font, layout, kLetters),
                                                               SDL_FreeSurface);
  const int left = (kWidth - letters->w) / 2;
  const int top = (kHeight - letters->h) / 2;
  for (int y = 0; y < letters->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(letters->pixels) + y * letters->pitch);
    for (int x = 0; x < letters->w; ++x) {
      const int bx = left + x;
      const int by = top + y;
      if (bx < 1 || by < 1 || bx >= kWidth - 1 || by >= kHeight - 1) continue;
      uint32_t& pixel = button->pixels[static_cast<size_t>(by) * kWidth + bx];
      pixel = Blend(pixel, row[x] & 0xFFFFFF, row[x] >> 24);
    }
  }
  return button;
}

}  // namespace ui
