/*
 * Shrinks pictures to thumbnails by averaging and turns thumbnails into the cache's bytes and
 * back. ThumbnailBytes and ThumbnailOfBytes must agree on the layout: the kind line, two bytes
 * each for width and height with the high byte first, then three bytes a pixel.
 */
#include "app/library/thumbnail_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace app {
namespace {

constexpr char kMagic[] = "kadry thumbnail 1\n";
// The terminating null is not part of the file.
constexpr size_t kMagicLength = sizeof kMagic - 1;
constexpr int kLargestSide = 1024;

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

// The mean of the picture's pixels in [x0, x1) x [y0, y1).
uint32_t MeanOf(const platform::Bitmap& picture, int x0, int x1, int y0, int y1) {
  uint64_t red = 0;
  uint64_t green = 0;
  uint64_t blue = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint32_t pixel = picture.At(x, y);
      red += Channel(pixel, 16);
      green += Channel(pixel, 8);
      blue += Channel(pixel, 0);
    }
  }
  // The ranges must not be empty, or this would be zero; Shrunk sees to that.
  const uint64_t count = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
  return static_cast<uint32_t>((red / count) << 16 | (green / count) << 8 | blue / count);
}

}  // namespace

platform::SharedBitmap Shrunk(const platform::Bitmap& picture, int width, int height) {
  auto shrunk = std::make_shared<platform::Bitmap>(width, height, platform::Bitmap::Unfilled{});
  for (int y = 0; y < height; ++y) {
    const int y0 = y * picture.height / height;
    // Each range ends where the next begins: 10 pixels shrunk to 4 give 0-2, 2-5, 5-7 and 7-10.
    // When the target is larger than the picture, the max keeps a range at one pixel instead of
    // none.
    const int y1 = std::max(y0 + 1, (y + 1) * picture.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * picture.width / width;
      const int x1 = std::max(x0 + 1, (x + 1) * picture.width / width);
      shrunk->pixels[static_cast<size_t>(y) * width + x] = MeanOf(picture, x0, x1, y0, y1);
    }
  }
  return shrunk;
}

std::string ThumbnailBytes(const platform::Bitmap& thumbnail) {
  std::string bytes(kMagic, kMagicLength);
  // A width of 320 is written as 1 and 64.
  bytes += static_cast<char>(thumbnail.width >> 8);
  bytes += static_cast<char>(thumbnail.width);
  bytes += static_cast<char>(thumbnail.height >> 8);
  bytes += static_cast<char>(thumbnail.height);
  bytes.reserve(bytes.size() + thumbnail.pixels.size() * 3);
  for (const uint32_t pixel : thumbnail.pixels) {
    for (const int shift : {16, 8, 0}) bytes += static_cast<char>(Channel(pixel, shift));
  }
  return bytes;
}

platform::SharedBitmap ThumbnailOfBytes(std::string_view bytes) {
  // The length is checked first, as the header bytes are read without a check of their own.
  if (bytes.size() < kMagicLength + 4 || bytes.substr(0, kMagicLength) != kMagic) return nullptr;
  const auto byte = [bytes](size_t at) { return static_cast<unsigned char>(bytes[at]); };
  const int width = byte(kMagicLength) << 8 | byte(kMagicLength + 1);
  const int height = byte(kMagicLength + 2) << 8 | byte(kMagicLength + 3);
  const size_t start = kMagicLength + 4;
  // The size must match exactly, so both cut and overlong data are refused: a 2 x 1 thumbnail
  // takes 18 + 4 + 6 = 28 bytes. This also keeps the pixel loop within the bytes.
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide ||
      bytes.size() != start + static_cast<size_t>(width) * height * 3) {
    return nullptr;
  }
  auto thumbnail = std::make_shared<platform::Bitmap>(width, height, platform::Bitmap::Unfilled{});
  for (size_t i = 0; i < thumbnail->pixels.size(); ++i) {
    const size_t at = start + i * 3;
    thumbnail->pixels[i] =
        static_cast<uint32_t>(byte(at)) << 16 | static_cast<uint32_t>(byte(at + 1)) << 8 | byte(at + 2);
  }
  return thumbnail;
}

}  // namespace app
