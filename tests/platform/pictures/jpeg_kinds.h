#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Pictures made for the tests, with the pixels they were made from. Source
// pixels are four bytes each, in the encoder's order: B, G, R, X for colour
// and grey, or the inks C, M, Y, K (stored inverted, as Adobe writes them).
struct SourcePicture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bytes;
};

// Smooth colours, or smooth greys, or smooth inks over the whole picture,
// which JPEG keeps within a few steps.
SourcePicture ColourSource(int width, int height);
SourcePicture GreySource(int width, int height);
SourcePicture InkSource(int width, int height);

// The colour (0xRRGGBB) a viewer shows for a pixel of colour or of inks.
uint32_t ShownColour(const SourcePicture& source, bool inks, int x, int y);

// Encoded by TurboJPEG: TJPF_BGRX pixels, or TJPF_CMYK ones (which it writes
// as YCCK); `subsampling` is a TJSAMP_ value, `flags` TJFLAG_ values
// (progressive).
std::string TurboJpeg(const SourcePicture& source, bool inks, int subsampling, int flags);

// How libjpeg's own encoder stores the picture: colours as YCbCr (4:2:0) or
// as RGB without a transform; inks as YCCK or as plain CMYK, with an Adobe
// marker that says which.
enum class Stored { kYCbCr, kRgb, kYcck, kCmyk };
constexpr int kArithmetic = 1;
constexpr int kProgressive = 2;

// Encoded by libjpeg itself, for what TurboJPEG 2.1's encoder does not make:
// arithmetic coding, plain CMYK, RGB. `options` is kArithmetic and
// kProgressive or'ed together.
std::string LibjpegJpeg(const SourcePicture& source, Stored stored, int options = 0);

// Where the first marker of a kind (0xDA: the start of a scan) begins.
size_t MarkerAt(const std::string& jpeg, unsigned char marker);

}  // namespace testing_support
