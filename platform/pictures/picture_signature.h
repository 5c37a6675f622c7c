#pragma once

#include <string>
#include <string_view>

namespace platform {

// True when the data begins as every JPEG begins (the start-of-image marker);
// libjpeg reads nothing else.
bool StartsAsJpeg(std::string_view bytes);

// Why data that does not begin as a JPEG cannot be shown as one, naming the
// kind of picture it holds when its first bytes tell (a PNG saved as ".jpg").
std::string NotJpegReason(std::string_view bytes);

}  // namespace platform
