#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/host_file.h"
#include "platform/pictures/bitmap.h"
#include "platform/pictures/decode_budget.h"

namespace platform {

// Pictures larger than this are refused before any memory is taken for them.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 50'000'000;
// What a picture holds while it decodes, for each of its pixels: 4 bytes of
// the bitmap, and up to 6 more that libjpeg keeps of a progressive picture
// (three components of 2-byte coefficients).
constexpr size_t kDecodingBytesPerPixel = 10;

// Decodes JPEG data of every kind libjpeg reads: baseline, progressive or
// arithmetic-coded; greyscale, colour, CMYK or YCCK. A damaged or truncated
// picture decodes as far as it can. Throws Error naming `name` when the data
// is not a JPEG picture, when not one row of it decodes, when it is too
// large, or when memory runs out for it. With a budget, the picture takes its
// share of it while it decodes; with `told`, what the decoding saw of the
// picture that the pixels do not show goes there.
struct JpegTold {
  bool inks = false;        // CMYK or YCCK
  bool endedEarly = false;  // the data ended before the last row, filled in grey
};
// With `shown`, only what a view shows of the picture is decoded (and some
// columns past it): those pixels are the whole decode's, byte for byte.
SharedBitmap DecodeJpeg(std::string_view bytes, const std::string& name, DecodeBudget* budget = nullptr,
                        JpegTold* told = nullptr, PictureShown shown = {});

// Loads a picture file by the reader its extension selects (".jpg", ".jpeg").
// Throws Error "Cannot open file "%s". %s" with the full name when the file
// cannot be opened, and the decoder's error when it cannot be read.
// A picture kept by the picture cache (see Pictures()) is taken from it,
// and one decoded is kept in it.
SharedBitmap LoadPictureFile(const HostFile& file, DecodeBudget* budget = nullptr, PictureShown shown = {});

// Decodes a picture file into the picture cache ahead of its use, as
// LoadPictureFile would with `shown`, unless the cache could not keep it
// (too large, or a file that is not settled yet): that work would be thrown
// away and done again when the picture is shown. The bytes the picture holds
// in the cache, 0 when it was not decoded; throws as LoadPictureFile.
size_t KeepPictureFile(const HostFile& file, PictureShown shown = {});

// How many picture files were decoded since the program started: what the
// cache saved shows in it.
uint64_t PictureFilesDecoded();

}  // namespace platform
