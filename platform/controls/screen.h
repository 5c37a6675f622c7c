#pragma once

#include <optional>

namespace platform {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// The size of the first display's desktop; none without a display.
std::optional<ScreenSize> DesktopSize();

}  // namespace platform
