/*
 * Draws fills, pictures and captions into one SDL surface under a stack of nested clip rectangles.
 * Begin marks the kept captions as unused, drawing marks the ones it needs, and End frees the
 * rest, so captions are to be drawn between the two. A change of the clip stack goes to the
 * surface at once, because SDL's fills and blits read the clip from there.
 */
#include "platform/raster/painter.h"

#include <algorithm>

#include "platform/errors/error.h"
#include "platform/raster/caption_blend.h"
#include "platform/raster/far_stretch.h"

namespace platform {
namespace {

// A surface over the bitmap's own pixels: a picture is drawn without being
// copied or converted first.
SdlSurfacePtr SurfaceOver(const Bitmap& bitmap) {
  // SDL asks for a writable pointer, but the surface serves only as a source here. It does not own
  // the pixels, so the bitmap must outlive it.
  void* pixels = const_cast<uint32_t*>(bitmap.pixels.data());
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, bitmap.width, bitmap.height, 32, bitmap.width * 4,
                                                           SDL_PIXELFORMAT_RGB888));
  if (!surface) throw Error(std::string("A picture cannot be drawn: ") + SDL_GetError());
  return surface;
}

}  // namespace

Painter::Painter(SDL_Surface* target) : target_(target) {}

void Painter::Begin() {
  for (auto& [key, cached] : cache_) cached.used = false;
  clips_.clear();
  ApplyClip();
}

void Painter::End() {
  std::erase_if(cache_, [](const auto& entry) { return !entry.second.used; });
}

void Painter::PushClip(const SDL_Rect& area) {
  SDL_Rect clip = area;
  // A clip wholly outside its parent is still pushed, with no size, so that nothing shows and the
  // matching PopClip removes the right entry.
  if (!clips_.empty() && !SDL_IntersectRect(&clips_.back(), &area, &clip)) clip = {area.x, area.y, 0, 0};
  clips_.push_back(clip);
  ApplyClip();
}

// Needs a clip on the stack: pop_back on an empty vector is undefined.
void Painter::PopClip() {
  clips_.pop_back();
  ApplyClip();
}

void Painter::RestoreClip(size_t depth) {
  // Without the min, a depth above the present one would grow the stack with empty rectangles and
  // hide everything.
  clips_.resize(std::min(depth, clips_.size()));
  ApplyClip();
}

void Painter::Failed(const void* control, uint64_t version, std::exception_ptr error) {
  // Begin does not clear this set, so a pair of control and version already seen stays silent in
  // later paintings too. Of several new errors, only the first is held until TakeError.
  if (!failed_.emplace(control, version).second) return;
  if (!error_) error_ = std::move(error);
}

// An empty clip rectangle clips everything away; no rectangle means the
// whole surface.
void Painter::ApplyClip() { SDL_SetClipRect(target_, clips_.empty() ? nullptr : &clips_.back()); }

void Painter::Fill(const SDL_Rect& area, Rgb colour) {
  if (area.w <= 0 || area.h <= 0) return;
  SDL_FillRect(target_, &area, SDL_MapRGB(target_->format, colour.r, colour.g, colour.b));
}

void Painter::DrawBitmap(const SharedBitmap& bitmap, const SDL_Rect& target) {
  if (!bitmap || bitmap->width == 0 || bitmap->height == 0) return;
  const SdlSurfacePtr source = SurfaceOver(*bitmap);
  SDL_Rect to = target;
  if (to.w == bitmap->width && to.h == bitmap->height) {
    SDL_BlitSurface(source.get(), nullptr, target_, &to);
  } else if (ShowsUnderAPixel(*bitmap, to, *target_)) {
    DrawFarStretched(*bitmap, to, target_);
  } else {
    SDL_BlitScaled(source.get(), nullptr, target_, &to);
  }
}

Painter::Cached* Painter::Find(const Key& key, uint64_t version) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  // A drawing of another version is dropped at once, which leaves the key free for the new one.
  if (it->second.version != version) {
    cache_.erase(it);
    return nullptr;
  }
  it->second.used = true;
  return &it->second;
}

void Painter::DrawSurface(const void* owner, int slot, uint64_t version, const std::function<SdlSurfacePtr()>& make,
                          int x, int y) {
  const Key key{owner, slot};
  Cached* cached = Find(key, version);
  if (!cached) {
    SdlSurfacePtr surface = make();
    // A null drawing is not kept, so `make` runs again at the next call.
    if (!surface) return;
    cached = &(cache_[key] = Cached{version, std::move(surface), true});
  }
  BlendCaption(cached->surface.get(), target_, x, y);
}

}  // namespace platform
