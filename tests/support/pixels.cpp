/*
 * Makes pictures for tests and reads back what was drawn. Bitmaps are filled with known colours,
 * encoded to JPEG in memory and, if wanted, given an EXIF block; forms are painted into a surface
 * whose pixels can then be compared. Colours pass between these functions as 0xRRGGBB in a 32-bit
 * value, and the comparisons ignore the top byte.
 */
#include "pixels.h"

#include <turbojpeg.h>

#include <cstdlib>
#include <span>
#include <stdexcept>

#include "platform/raster/painter.h"

namespace testing_support {

SurfacePtr Snapshot(platform::Form& form) {
  // ARGB8888 puts 0xAARRGGBB in each 32-bit pixel, the layout PixelAt() reads.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, form.Width(), form.Height(), 32, SDL_PIXELFORMAT_ARGB8888));
  platform::Painter painter(surface.get());
  form.PaintWhole(painter);
  return surface;
}

uint32_t PixelAt(const SDL_Surface* surface, int x, int y) {
  // The pitch counts bytes and may exceed four times the width, so the row is found in bytes
  // before the cast to pixels. Nothing checks x and y against the surface.
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

platform::SharedBitmap SolidBitmap(int width, int height, uint32_t rgb) {
  return std::make_shared<platform::Bitmap>(width, height, rgb);
}

uint32_t PositionColour(int x, int y) {
  // At (300, 520) red is 44, green is 8 and blue is 1 * 16 + 2 = 18, giving 0x2C0812. Blue keeps
  // positions distinct while both x and y are below 4096; beyond that the colours no longer tell
  // them apart.
  return (static_cast<uint32_t>(x % 256) << 16) | (static_cast<uint32_t>(y % 256) << 8) |
         static_cast<uint32_t>(x / 256 * 16 + y / 256);
}

platform::SharedBitmap PositionBitmap(int width, int height) {
  auto bitmap = std::make_shared<platform::Bitmap>(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap->pixels[static_cast<size_t>(y) * width + x] = PositionColour(x, y);
  }
  return bitmap;
}

namespace {

std::string Encode(std::span<const uint32_t> pixels, int width, int height, int pixelFormat, int quality) {
  tjhandle encoder = tjInitCompress();
  // A null buffer makes tjCompress2() allocate one, which belongs to the caller: its bytes are
  // copied into the string before tjFree().
  unsigned char* data = nullptr;
  unsigned long size = 0;
  // Rows are packed at four bytes a pixel. TJSAMP_444 keeps colour at full resolution, so
  // neighbouring pixels do not share theirs.
  const int result = tjCompress2(encoder, reinterpret_cast<const unsigned char*>(pixels.data()), width, width * 4,
                                 height, pixelFormat, &data, &size, TJSAMP_444, quality, 0);
  tjDestroy(encoder);
  if (result != 0) throw std::runtime_error("cannot encode a test picture");
  std::string bytes(reinterpret_cast<char*>(data), size);
  tjFree(data);
  return bytes;
}

}  // namespace

std::string EncodeJpeg(const platform::Bitmap& bitmap, int quality) {
  // On a little-endian host 0x00RRGGBB lies in memory as B, G, R and an unused byte, which is
  // BGRX.
  return Encode(bitmap.pixels, bitmap.width, bitmap.height, TJPF_BGRX, quality);
}

// With no black ink (K stored as 255), each inverted ink is its colour: the
// bytes C, M, Y are R, G, B.
std::string EncodeCmykJpeg(const platform::Bitmap& bitmap, int quality) {
  std::vector<uint32_t> inks(bitmap.pixels.size());
  for (size_t i = 0; i < inks.size(); ++i) {
    const uint32_t rgb = bitmap.pixels[i];
    // Red and blue change places, because the lowest byte comes first in memory: 0xC08040 becomes
    // 0xFF4080C0, stored as C0 80 40 FF for C, M, Y, K.
    inks[i] = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) | 0xFF000000u;
  }
  return Encode(inks, bitmap.width, bitmap.height, TJPF_CMYK, quality);
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    // The channels become signed before subtracting, since an unsigned difference would wrap when
    // b is the larger. A difference equal to the tolerance still passes.
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
      return false;
    }
  }
  return true;
}

namespace {

std::string Be16(unsigned value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }
std::string Le16(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

}  // namespace

std::string OrientationTiff(unsigned orientation, bool bigEndian) {
  const auto u16 = bigEndian ? Be16 : Le16;
  // Holds values up to 0xFFFF only, the other half being zero; that is enough for the offset and
  // the count written here.
  const auto u32 = [&](unsigned value) { return bigEndian ? u16(0) + u16(value) : u16(value) + u16(0); };
  // The directory starts at offset 8, right after the header. Its one entry is tag 0x0112, type 3
  // (SHORT), count 1; the value takes the first two bytes of a four-byte field in either byte
  // order, so the padding follows it. The last zero says that no other directory comes.
  return std::string(bigEndian ? "MM" : "II") + u16(42) + u32(8) + u16(1) + u16(0x0112) + u16(3) + u32(1) +
         u16(orientation) + u16(0) + u32(0);
}

std::string WithApp1(const std::string& jpeg, const std::string& payload) {
  // The block goes between the two-byte start marker and the rest. Its length counts its own two
  // bytes but not the FF E1 marker: a 32-byte payload gives 34. A payload over 65,533 bytes does
  // not fit the field.
  return jpeg.substr(0, 2) + "\xFF\xE1" + Be16(static_cast<unsigned>(payload.size() + 2)) + payload + jpeg.substr(2);
}

std::string WithExifOrientation(const std::string& jpeg, unsigned orientation, bool bigEndian) {
  // The explicit length keeps the two NUL bytes, at which a plain literal would end.
  return WithApp1(jpeg, std::string("Exif\0\0", 6) + OrientationTiff(orientation, bigEndian));
}

int PixelsDiffering(const platform::Bitmap& picture, const SDL_Surface* surface) {
  int differing = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) differing += (picture.At(x, y) & 0xFFFFFFu) != PixelAt(surface, x, y);
  }
  return differing;
}

}  // namespace testing_support
