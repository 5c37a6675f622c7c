/*
 * Compares two surfaces row by row over an area, copies each row that differs into the older
 * surface, and returns the changed rows as rectangles.
 */
#include "platform/raster/changed_rows.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace platform {

std::vector<SDL_Rect> TakeChangedRows(const SDL_Surface& now, SDL_Surface& before, const SDL_Rect& area) {
  std::vector<SDL_Rect> bands;
  const SDL_Rect whole{0, 0, now.w, now.h};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&area, &whole, &inside)) return bands;
  const int bytesPerPixel = now.format->BytesPerPixel;
  // Only the area's own bytes are compared, never the padding that a pitch may add.
  const size_t length = static_cast<size_t>(inside.w) * bytesPerPixel;
  for (int y = inside.y; y < inside.y + inside.h; ++y) {
    const auto offset = static_cast<size_t>(inside.x) * bytesPerPixel;
    const uint8_t* fresh = static_cast<const uint8_t*>(now.pixels) + static_cast<ptrdiff_t>(y) * now.pitch + offset;
    uint8_t* kept = static_cast<uint8_t*>(before.pixels) + static_cast<ptrdiff_t>(y) * before.pitch + offset;
    if (std::memcmp(fresh, kept, length) == 0) continue;
    std::memcpy(kept, fresh, length);
    // A band grows only while the changed row follows its end: rows 3, 4 and 6 give one band of
    // height 2 at 3 and another of height 1 at 6.
    if (!bands.empty() && bands.back().y + bands.back().h == y) {
      ++bands.back().h;
    } else {
      bands.push_back({inside.x, y, inside.w, 1});
    }
  }
  return bands;
}

}  // namespace platform
