/*
 * Draws the visible part of a hugely enlarged picture by picking one source pixel for each pixel
 * shown. Both functions first cut the target to the clip rectangle along each axis. The test then
 * asks whether what is left spans less than one source pixel, and the drawing fills a temporary
 * surface of just that size and blits it into place.
 */
#include "platform/raster/far_stretch.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/errors/error.h"
#include "platform/raster/sdl_ptrs.h"

namespace platform {
namespace {

// A run of pixels [first, end) along one axis; worked out in 64 bits, as a
// stretched picture may end beyond what an int reaches.
struct Span {
  int64_t first;
  int64_t end;
  int64_t Length() const { return end - first; }
};

// Without an overlap the end comes out at or before the start, so callers test for a length of 0
// or less.
Span Shown(int start, int length, int clipStart, int clipLength) {
  return {std::max<int64_t>(start, clipStart), std::min(int64_t{start} + length, int64_t{clipStart} + clipLength)};
}

}  // namespace

bool ShowsUnderAPixel(const Bitmap& bitmap, const SDL_Rect& target, const SDL_Surface& surface) {
  const SDL_Rect& clip = surface.clip_rect;
  const Span x = Shown(target.x, target.w, clip.x, clip.w);
  const Span y = Shown(target.y, target.h, clip.y, clip.h);
  if (x.Length() <= 0 || y.Length() <= 0) return false;
  // The division is multiplied out to stay in whole numbers: 100 pixels shown of a 10-pixel
  // picture stretched to 2000 give 1000 < 2000, half a source pixel.
  return x.Length() * bitmap.width < target.w || y.Length() * bitmap.height < target.h;
}

void DrawFarStretched(const Bitmap& bitmap, const SDL_Rect& target, SDL_Surface* surface) {
  const SDL_Rect& clip = surface->clip_rect;
  const Span xs = Shown(target.x, target.w, clip.x, clip.w);
  const Span ys = Shown(target.y, target.h, clip.y, clip.h);
  if (xs.Length() <= 0 || ys.Length() <= 0) return;
  const int width = static_cast<int>(xs.Length());
  const int height = static_cast<int>(ys.Length());
  const SdlSurfacePtr part(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!part) throw Error(std::string("A picture cannot be drawn: ") + SDL_GetError());
  for (int row = 0; row < height; ++row) {
    // The offset into the target lies from 0 to target.h - 1, so the result stays below the
    // bitmap's height. With height 10 stretched to 2000, offset 399 gives row 1 and offset 400 row
    // 2.
    const auto sourceRow = static_cast<int>((ys.first + row - target.y) * bitmap.height / target.h);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(part->pixels) + int64_t{row} * part->pitch);
    for (int column = 0; column < width; ++column) {
      out[column] = bitmap.At(static_cast<int>((xs.first + column - target.x) * bitmap.width / target.w), sourceRow);
    }
  }
  SDL_Rect to{static_cast<int>(xs.first), static_cast<int>(ys.first), width, height};
  SDL_BlitSurface(part.get(), nullptr, surface, &to);
}

}  // namespace platform
