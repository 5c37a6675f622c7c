#pragma once

#include <string>

#include "platform/pictures/bitmap.h"

namespace platform {

// The pixels of a PNG file, as the player writes its pictures of a window
// (a save's picture, a frame rendered); null when it cannot be read or is
// larger than a picture may be.
SharedBitmap ReadPngFile(const std::string& file);

}  // namespace platform
