#include "platform/raster/dirty_areas.h"

#include <algorithm>

namespace platform {
namespace {

constexpr size_t kMostAreas = 8;

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both;
  SDL_UnionRect(&a, &b, &both);
  return both;
}

}  // namespace

void DirtyAreas::Add(const SDL_Rect& area) {
  if (SDL_RectEmpty(&area)) return;
  SDL_Rect merged = area;
  // A union may reach areas that the new one did not: merge until none is
  // touched.
  for (auto it = areas_.begin(); it != areas_.end();) {
    if (SDL_HasIntersection(&*it, &merged)) {
      merged = Union(merged, *it);
      areas_.erase(it);
      it = areas_.begin();
    } else {
      ++it;
    }
  }
  areas_.push_back(merged);
  if (areas_.size() <= kMostAreas) return;
  SDL_Rect all = areas_.front();
  for (const SDL_Rect& each : areas_) all = Union(all, each);
  areas_ = {all};
}

}  // namespace platform
