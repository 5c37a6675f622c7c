#include "platform/controls/view_scale.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool ViewScale::Identity() const {
  return shown.x == 0 && shown.y == 0 && shown.w == clientWidth && shown.h == clientHeight;
}

int ViewScale::WholeFactor() const {
  if (clientWidth <= 0 || clientHeight <= 0 || shown.w % clientWidth != 0) return 0;
  const int factor = shown.w / clientWidth;
  return factor > 0 && shown.h == factor * clientHeight ? factor : 0;
}

SDL_Point ViewScale::ToClient(int windowX, int windowY) const {
  if (shown.w <= 0 || shown.h <= 0) return {-1, -1};
  // Floor, not truncation: a position left of the picture is outside it.
  const auto along = [](int at, int start, int shownSize, int clientSize) {
    return static_cast<int>(std::floor(static_cast<double>(at - start) * clientSize / shownSize));
  };
  return {along(windowX, shown.x, shown.w, clientWidth), along(windowY, shown.y, shown.h, clientHeight)};
}

SDL_Rect ViewScale::ToWindow(const SDL_Rect& area) const {
  if (clientWidth <= 0 || clientHeight <= 0) return {0, 0, 0, 0};
  // A smoothed window pixel mixes the client pixels on either side of it.
  const int margin = WholeFactor() ? 0 : 1;
  const int left = std::max(0, area.x - margin);
  const int top = std::max(0, area.y - margin);
  const int right = std::min(clientWidth, area.x + area.w + margin);
  const int bottom = std::min(clientHeight, area.y + area.h + margin);
  if (right <= left || bottom <= top) return {shown.x, shown.y, 0, 0};
  const auto start = [](int at, int shownSize, int clientSize) {
    return static_cast<int>(static_cast<long long>(at) * shownSize / clientSize);
  };
  const auto end = [](int at, int shownSize, int clientSize) {
    return static_cast<int>((static_cast<long long>(at) * shownSize + clientSize - 1) / clientSize);
  };
  const int x0 = start(left, shown.w, clientWidth);
  const int y0 = start(top, shown.h, clientHeight);
  return {shown.x + x0, shown.y + y0, end(right, shown.w, clientWidth) - x0, end(bottom, shown.h, clientHeight) - y0};
}

ViewScale FitInside(int clientWidth, int clientHeight, int windowWidth, int windowHeight) {
  ViewScale view{clientWidth, clientHeight, {0, 0, 0, 0}};
  if (clientWidth <= 0 || clientHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return view;
  // The width when the height fills the window, else the height when the
  // width does; whole pixels, so a window of the form's exact shape is
  // filled edge to edge.
  const long long widthAtFullHeight = static_cast<long long>(clientWidth) * windowHeight / clientHeight;
  if (widthAtFullHeight <= windowWidth) {
    view.shown.w = static_cast<int>(widthAtFullHeight);
    view.shown.h = windowHeight;
  } else {
    view.shown.w = windowWidth;
    view.shown.h = static_cast<int>(static_cast<long long>(clientHeight) * windowWidth / clientWidth);
  }
  view.shown.x = (windowWidth - view.shown.w) / 2;
  view.shown.y = (windowHeight - view.shown.h) / 2;
  return view;
}

}  // namespace platform
