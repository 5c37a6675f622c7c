#pragma once

#include <SDL_rect.h>

namespace platform {

// How a form's client area lies in its window when the window is bigger or
// smaller than the form: the form drawn `shown.w` x `shown.h` window pixels
// large at `shown.x`, `shown.y`, and black around it. The form's controls keep
// their own coordinates; only the window's pixels and the pointer's positions
// are converted.
struct ViewScale {
  int clientWidth = 0;
  int clientHeight = 0;
  SDL_Rect shown{0, 0, 0, 0};

  // The window is the form, pixel for pixel.
  bool Identity() const;
  // Every client pixel is the same whole number of window pixels across and
  // down, so it is drawn as a sharp square of them.
  int WholeFactor() const;
  // The client position under a window position. Positions on the black
  // bars fall outside the form (below 0 or beyond its size), so they reach no
  // control.
  SDL_Point ToClient(int windowX, int windowY) const;
  // The window pixels that a change to `area` of the client can alter,
  // smoothing with the neighbouring pixels included; inside `shown`.
  SDL_Rect ToWindow(const SDL_Rect& area) const;
};

// The form as large as it fits in a window of `windowWidth` x
// `windowHeight` while keeping its shape, centred: its own size when the
// window is its size, twice it in a window twice as big, and with bars on
// two sides in a window of another shape, as a full screen is.
ViewScale FitInside(int clientWidth, int clientHeight, int windowWidth, int windowHeight);

}  // namespace platform
