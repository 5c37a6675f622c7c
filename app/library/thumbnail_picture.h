#pragma once

#include <string>
#include <string_view>

#include "platform/pictures/bitmap.h"

namespace app {

// `picture` shrunk to `width` x `height`, each pixel the mean of the pixels
// it covers, so that a thumbnail keeps the picture's thin lines and text as
// a shade instead of dropping most of them.
platform::SharedBitmap Shrunk(const platform::Bitmap& picture, int width, int height);

// A thumbnail as the cache keeps it: a line that names the kind, the size,
// then the pixels as RGB bytes. What the bytes hold, or nothing when they
// are not such a thumbnail (another kind, cut short).
std::string ThumbnailBytes(const platform::Bitmap& thumbnail);
platform::SharedBitmap ThumbnailOfBytes(std::string_view bytes);

}  // namespace app
