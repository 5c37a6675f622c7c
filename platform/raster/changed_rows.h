#pragma once

#include <SDL_surface.h>

#include <vector>

namespace platform {

// The bands of `area` whose pixels in `now` differ from `before`, a surface
// of the same size and format that keeps what was last shown; `before` is
// brought up to date. A repainted area often holds what it held (the next
// frame's pictures are the same files, a text set to what it was), and only
// what really changed is then scaled and sent to the screen.
std::vector<SDL_Rect> TakeChangedRows(const SDL_Surface& now, SDL_Surface& before, const SDL_Rect& area);

}  // namespace platform
