#pragma once

#include <string>

#include "platform/pictures/bitmap.h"

namespace ui {

// A built-in menu button: a pale blue 177x25 picture with a thin border and
// the button's name (1251) in dark blue letters, centred.
platform::SharedBitmap BuiltInButton(const std::string& caption1251);

}  // namespace ui
