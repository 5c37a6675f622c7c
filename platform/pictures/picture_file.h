#pragma once

#include <string>
#include <string_view>

#include "platform/files/host_file.h"
#include "platform/pictures/bitmap.h"

namespace platform {

// Pictures larger than this are refused before any memory is taken for them.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 50'000'000;

// Decodes JPEG data of every kind libjpeg reads: baseline, progressive or
// arithmetic-coded; greyscale, colour, CMYK or YCCK. A damaged or truncated
// picture decodes as far as it can. Throws Error naming `name` when the data
// is not a JPEG picture, when not one row of it decodes, or when it is too
// large.
SharedBitmap DecodeJpeg(std::string_view bytes, const std::string& name);

// Loads a picture file by the reader its extension selects (".jpg", ".jpeg").
// Throws Error "Cannot open file "%s". %s" with the full name when the file
// cannot be opened, and the decoder's error when it cannot be read.
SharedBitmap LoadPictureFile(const HostFile& file);

}  // namespace platform
