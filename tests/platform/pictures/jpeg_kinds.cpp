/*
 * Draws smooth gradients as four-byte pixels and encodes them to JPEG in memory, either through
 * the TurboJPEG API or through libjpeg's own. The same source pixels also give the colour to
 * expect, so a decoded picture can be checked against what went in. Both encoders read rows packed
 * without padding and copy the result into a string before freeing the library's buffer.
 */
#include "jpeg_kinds.h"

#include <turbojpeg.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace testing_support {
namespace {

SourcePicture Filled(int width, int height, void (*pixel)(int, int, int, int, unsigned char*)) {
  SourcePicture source{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixel(x, y, width, height, &source.bytes[(static_cast<size_t>(y) * width + x) * 4]);
  }
  return source;
}

// Goes in whole steps from `from` towards `from + span`, which it does not reach while `at` is
// below `length`: Ramp(200, -120, 50, 100) is 140. Both ends must lie within 0 to 255, or the cast
// wraps.
unsigned char Ramp(int from, int span, int at, int length) {
  return static_cast<unsigned char>(from + span * at / length);
}

}  // namespace

SourcePicture ColourSource(int width, int height) {
  return Filled(width, height, [](int x, int y, int w, int h, unsigned char* p) {
    p[0] = Ramp(200, -120, x + y, w + h);
    p[1] = Ramp(60, 150, y, h);
    p[2] = Ramp(40, 170, x, w);
    p[3] = 0xFF;
  });
}

SourcePicture GreySource(int width, int height) {
  return Filled(width, height, [](int x, int y, int w, int h, unsigned char* p) {
    p[0] = p[1] = p[2] = Ramp(30, 200, x + y, w + h);
    p[3] = 0xFF;
  });
}

SourcePicture InkSource(int width, int height) {
  return Filled(width, height, [](int x, int y, int w, int h, unsigned char* p) {
    p[0] = Ramp(70, 170, x, w);
    p[1] = Ramp(230, -150, y, h);
    p[2] = Ramp(120, 100, x + y, w + h);
    p[3] = Ramp(140, 110, y, h);
  });
}

// Inverted inks are scaled by the inverted black: InkSource's first pixel, 70, 230, 120 with 140,
// gives 38, 126, 66, packed as 0x267E42.
uint32_t ShownColour(const SourcePicture& source, bool inks, int x, int y) {
  const unsigned char* p = &source.bytes[(static_cast<size_t>(y) * source.width + x) * 4];
  if (!inks) return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
  // libjpeg-turbo's own rule for showing inverted CMYK (its cmyk_to_rgb).
  const auto channel = [&](int ink) { return static_cast<uint32_t>(std::lround(p[ink] * p[3] / 255.0)); };
  return (channel(0) << 16) | (channel(1) << 8) | channel(2);
}

std::string TurboJpeg(const SourcePicture& source, bool inks, int subsampling, int flags) {
  tjhandle encoder = tjInitCompress();
  unsigned char* data = nullptr;
  unsigned long size = 0;
  const int result = tjCompress2(encoder, source.bytes.data(), source.width, source.width * 4, source.height,
                                 inks ? TJPF_CMYK : TJPF_BGRX, &data, &size, subsampling, 95, flags);
  tjDestroy(encoder);
  if (result != 0) throw std::runtime_error("cannot encode a test picture");
  std::string bytes(reinterpret_cast<char*>(data), size);
  tjFree(data);
  return bytes;
}

std::string LibjpegJpeg(const SourcePicture& source, Stored stored, int options) {
  const bool inks = stored == Stored::kYcck || stored == Stored::kCmyk;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // Set before jpeg_create_compress, which may already report an error through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* data = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &data, &size);
  info.image_width = static_cast<JDIMENSION>(source.width);
  info.image_height = static_cast<JDIMENSION>(source.height);
  info.input_components = 4;
  info.in_color_space = inks ? JCS_CMYK : JCS_EXT_BGRX;
  // Chooses by in_color_space, so that must be set before; it also resets the settings made below,
  // so they must come after.
  jpeg_set_defaults(&info);
  // Indexed by Stored, so the order must follow its enumerators.
  const J_COLOR_SPACE spaces[] = {JCS_YCbCr, JCS_RGB, JCS_YCCK, JCS_CMYK};
  jpeg_set_colorspace(&info, spaces[static_cast<int>(stored)]);
  jpeg_set_quality(&info, 95, TRUE);
  info.arith_code = (options & kArithmetic) != 0 ? TRUE : FALSE;
  // The scan script depends on the stored colour space, so that is settled first.
  if ((options & kProgressive) != 0) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPROW>(&source.bytes[static_cast<size_t>(info.next_scanline) * source.width * 4]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The pointer and size given to jpeg_mem_dest are final only once compression has finished.
  std::string bytes(reinterpret_cast<char*>(data), size);
  std::free(data);
  return bytes;
}

size_t MarkerAt(const std::string& jpeg, unsigned char marker) {
  // Braces make a string of these two bytes; parentheses would mean a count and a character.
  const size_t at = jpeg.find(std::string{'\xFF', static_cast<char>(marker)});
  if (at == std::string::npos) throw std::runtime_error("no such marker");
  return at;
}

}  // namespace testing_support
