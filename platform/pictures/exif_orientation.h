#pragma once

#include <string_view>

namespace platform {

// The orientation an EXIF block of a JPEG picture asks for (a camera's
// portrait photo is stored sideways and says so): 1 for "as stored", which
// is also the answer when the picture has no EXIF block or a damaged one.
// The games' platform ignored it, and so does the player; the checker tells.
int ExifOrientation(std::string_view jpeg);

// How a message says it: "turned 90 degrees clockwise", "mirrored" and so on.
const char* OrientationMeaning(int orientation);

}  // namespace platform
