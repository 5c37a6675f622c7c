/*
 * Decodes a PNG with libpng's simplified API in two steps: the header gives the size, then the
 * pixels are read into a new bitmap.
 */
#include "platform/controls/png_file.h"

#include <png.h>

#include <memory>

#include "platform/pictures/picture_file.h"

namespace platform {

SharedBitmap ReadPngFile(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return nullptr;
  // Checked before the bitmap is allocated; the product is widened so that it cannot wrap in 32
  // bits.
  if (image.width < 1 || image.height < 1 || image.width > kMaxPictureSide || image.height > kMaxPictureSide ||
      static_cast<long long>(image.width) * image.height > kMaxPicturePixels) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_BGRA;
  auto picture =
      std::make_shared<Bitmap>(static_cast<int>(image.width), static_cast<int>(image.height), Bitmap::Unfilled{});
  // A row stride of 0 tells libpng that the rows are tightly packed.
  if (png_image_finish_read(&image, nullptr, picture->pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return nullptr;
  }
  return picture;
}

}  // namespace platform
