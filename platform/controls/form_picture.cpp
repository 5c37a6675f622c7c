#include "platform/controls/form_picture.h"

#include <SDL.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "platform/controls/painter.h"
#include "platform/controls/sdl_ptrs.h"
#include "platform/errors/error.h"
#include "platform/text/cp1251.h"

namespace platform {
namespace {

// The painted pixels as rows of R, G, B bytes: what a window shows has no
// transparency, whatever the painter left in the alpha byte.
std::vector<png_byte> RgbRows(const SDL_Surface& surface) {
  std::vector<png_byte> rgb;
  rgb.reserve(static_cast<size_t>(surface.w) * static_cast<size_t>(surface.h) * 3);
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      rgb.insert(rgb.end(), {static_cast<png_byte>(row[x] >> 16), static_cast<png_byte>(row[x] >> 8),
                             static_cast<png_byte>(row[x])});
    }
  }
  return rgb;
}

}  // namespace

void SaveFormPicture(Form& form, const std::filesystem::path& file) {
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, form.Width(), form.Height(), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) throw Error(std::string("Out of memory for a picture of the window: ") + SDL_GetError());
  Painter painter(surface.get());
  form.PaintWhole(painter);
  const std::vector<png_byte> rgb = RgbRows(*surface);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface->w);
  image.height = static_cast<png_uint_32>(surface->h);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), surface->w * 3, nullptr)) {
    throw Error("Cannot write \"" + Utf8ToCp1251(file.string()) + "\": " + image.message);
  }
}

}  // namespace platform
