#include "ui/menu_button.h"

#include <SDL.h>

#include <memory>

#include "platform/controls/caption.h"
#include "platform/controls/caption_blend.h"
#include "platform/controls/font.h"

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
  for (int x = 0; x < kWidth; ++x) button->pixels[x] = button->pixels[(kHeight - 1) * kWidth + x] = kBorder;
  for (int y = 0; y < kHeight; ++y) button->pixels[y * kWidth] = button->pixels[y * kWidth + kWidth - 1] = kBorder;

  TTF_Font* font = platform::OpenFont({.face = "MS Sans Serif", .height = -13, .bold = true});
  const platform::CaptionLayout layout = platform::LayOutCaption(font, caption1251);
  const platform::SdlSurfacePtr letters = platform::RenderCaption(font, layout, kLetters);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> face(
      SDL_CreateRGBSurfaceWithFormatFrom(button->pixels.data(), kWidth, kHeight, 32, kWidth * 4,
                                         SDL_PIXELFORMAT_RGB888),
      SDL_FreeSurface);
  // The letters never cover the border.
  const SDL_Rect inside{1, 1, kWidth - 2, kHeight - 2};
  SDL_SetClipRect(face.get(), &inside);
  platform::BlendCaption(letters.get(), face.get(), (kWidth - letters->w) / 2, (kHeight - letters->h) / 2);
  return button;
}

}  // namespace ui
