#pragma once

#include <SDL_rect.h>

#include <vector>

namespace platform {

// The areas of a form that changed since it was last painted. Overlapping
// areas become one that holds both, and when the areas grow many they all
// become the one that holds them all, so that painting them stays cheap.
class DirtyAreas {
 public:
  void Add(const SDL_Rect& area);
  void Clear() { areas_.clear(); }
  bool Empty() const { return areas_.empty(); }
  const std::vector<SDL_Rect>& Areas() const { return areas_; }

 private:
  std::vector<SDL_Rect> areas_;
};

}  // namespace platform
