/*
 * Draws fills and cached textures through one SDL renderer, inside a stack of nested clip areas.
 * Begin unmarks every cached texture, each draw marks the one it uses, and End destroys those
 * still unmarked before presenting. Drawing therefore belongs between Begin and End. Both picture
 * paths look in the cache first and build a texture only on a miss.
 */
#include "platform/controls/painter.h"

#include "platform/errors/error.h"

namespace platform {

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

// The renderer is not destroyed here; it has to outlive the painter, since these textures belong
// to it.
Painter::~Painter() {
  for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
}

void Painter::Begin(std::optional<Rgb> background) {
  for (auto& [key, cached] : textures_) cached.used = false;
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!background) return;
  SDL_SetRenderDrawColor(renderer_, background->r, background->g, background->b, 255);
  SDL_RenderClear(renderer_);
}

void Painter::End() {
  // An entry does not free its texture by itself, so the texture is destroyed just before its
  // entry is erased.
  std::erase_if(textures_, [](auto& entry) {
    if (entry.second.used) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
  SDL_RenderPresent(renderer_);
}

void Painter::PushClip(const SDL_Rect& area) {
  SDL_Rect clip = area;
  // A nested clip can only narrow the one around it: {80, 10, 40, 20} inside {0, 0, 100, 50}
  // becomes {80, 10, 20, 20}. Without overlap the size is zero, and clips pushed on top of it stay
  // empty too.
  if (!clips_.empty() && !SDL_IntersectRect(&clips_.back(), &area, &clip)) clip = {area.x, area.y, 0, 0};
  clips_.push_back(clip);
  ApplyClip();
}

void Painter::PopClip() {
  // Each call needs an earlier PushClip; popping an empty vector is undefined.
  clips_.pop_back();
  ApplyClip();
}

void Painter::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // An empty clip rectangle would mean "no clipping" to SDL: clip to a pixel
  // outside every target instead.
  const SDL_Rect& clip = clips_.back();
  const SDL_Rect nothing{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&clip) ? &nothing : &clip);
}

void Painter::Fill(const SDL_Rect& area, Rgb colour) {
  if (area.w <= 0 || area.h <= 0) return;
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, 255);
  SDL_RenderFillRect(renderer_, &area);
}

Painter::Cached* Painter::Find(const Key& key, uint64_t version) {
  auto it = textures_.find(key);
  if (it == textures_.end()) return nullptr;
  if (it->second.version != version) {
    // A stale texture goes at once, so the caller sees a plain miss and stores a new one under the
    // same key.
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    return nullptr;
  }
  it->second.used = true;
  return &it->second;
}

Painter::Cached& Painter::Store(const Key& key, uint64_t version, SDL_Texture* texture, int width, int height) {
  // Thrown before the map is touched, so a failed texture leaves no entry behind.
  if (!texture) throw Error(std::string("A picture cannot be drawn: ") + SDL_GetError());
  return textures_[key] = Cached{version, texture, width, height, true};
}

void Painter::DrawBitmap(const void* owner, const SharedBitmap& bitmap, const SDL_Rect& target) {
  if (!bitmap || bitmap->width == 0 || bitmap->height == 0) return;
  // Bitmaps take slot 0 of their owner; a surface drawn for the same owner needs another slot, or
  // the two would replace each other.
  const Key key{owner, 0};
  const uint64_t version = bitmap->serial;
  Cached* cached = Find(key, version);
  if (!cached) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                             bitmap->width, bitmap->height);
    // The pitch is four bytes a pixel, with no padding between rows.
    if (texture) SDL_UpdateTexture(texture, nullptr, bitmap->pixels.data(), bitmap->width * 4);
    cached = &Store(key, version, texture, bitmap->width, bitmap->height);
  }
  SDL_RenderCopy(renderer_, cached->texture, nullptr, &target);
}

void Painter::DrawSurface(const void* owner, int slot, uint64_t version, const std::function<SDL_Surface*()>& make,
                          int x, int y) {
  const Key key{owner, slot};
  Cached* cached = Find(key, version);
  if (!cached) {
    SDL_Surface* surface = make();
    // Nothing is cached for a null surface, so `make` runs again at the next draw.
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is read before the surface is freed, and kept because later hits have only the
    // texture.
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    cached = &Store(key, version, texture, width, height);
  }
  const SDL_Rect target{x, y, cached->width, cached->height};
  SDL_RenderCopy(renderer_, cached->texture, nullptr, &target);
}

}  // namespace platform
