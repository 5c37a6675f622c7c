#pragma once

#include <SDL.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/pictures/bitmap.h"
#include "platform/raster/colour.h"
#include "platform/raster/sdl_ptrs.h"

namespace platform {

// Draws controls into one surface: a window's, or one of the tests' own.
// Drawings of captions are kept from one painting to the next while their
// owner's version stays the same; a drawing that was not used in a painting
// is freed after it.
class Painter {
 public:
  explicit Painter(SDL_Surface* target);
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // One painting of a form, which may cover several areas of it.
  void Begin();
  void End();

  void PushClip(const SDL_Rect& area);
  void PopClip();
  size_t ClipDepth() const { return clips_.size(); }
  // Puts the clip back as it was at `depth`, after a control's painting
  // failed half way.
  void RestoreClip(size_t depth);

  // A control could not be painted: the painting goes on without it, and the
  // error is kept for the end of the painting. The same control failing again
  // while it shows the same thing is not reported again, so an error shown
  // over the form does not come back each time the form is painted.
  void Failed(const void* control, uint64_t version, std::exception_ptr error);
  // The first error reported since the last call, or null.
  std::exception_ptr TakeError() { return std::exchange(error_, nullptr); }

  void Fill(const SDL_Rect& area, Rgb colour);
  // Draws a bitmap stretched to `target`.
  void DrawBitmap(const SharedBitmap& bitmap, const SDL_Rect& target);
  // Draws a caption as RenderCaption makes it, made by `make` only when the
  // owner's version has no drawing yet.
  void DrawSurface(const void* owner, int slot, uint64_t version, const std::function<SdlSurfacePtr()>& make, int x,
                   int y);

 private:
  struct Cached {
    uint64_t version = 0;
    SdlSurfacePtr surface;
    bool used = false;
  };
  using Key = std::pair<const void*, int>;

  Cached* Find(const Key& key, uint64_t version);
  void ApplyClip();

  SDL_Surface* target_;
  std::map<Key, Cached> cache_;
  std::vector<SDL_Rect> clips_;
  std::set<std::pair<const void*, uint64_t>> failed_;
  std::exception_ptr error_;
};

}  // namespace platform
