#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/controls/bitmap.h"
#include "platform/controls/colour.h"

namespace platform {

// Draws controls on one SDL renderer: a window's, or a software renderer on a
// surface. Textures of pictures and captions are kept from one painting to
// the next while their owner's version stays the same; a texture that was
// not drawn in a painting is freed after it.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // One painting of a whole form; a form whose controls cover it needs no
  // background.
  void Begin(std::optional<Rgb> background);
  void End();

  void PushClip(const SDL_Rect& area);
  void PopClip();

  void Fill(const SDL_Rect& area, Rgb colour);
  // Draws a bitmap stretched to `target`.
  void DrawBitmap(const void* owner, const SharedBitmap& bitmap, const SDL_Rect& target);
  // Draws a surface with transparency, made by `make` only when the owner's
  // version has no texture yet.
  void DrawSurface(const void* owner, int slot, uint64_t version, const std::function<SDL_Surface*()>& make,
                   int x, int y);

 private:
  struct Cached {
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool used = false;
  };
  using Key = std::pair<const void*, int>;

  Cached* Find(const Key& key, uint64_t version);
  Cached& Store(const Key& key, uint64_t version, SDL_Texture* texture, int width, int height);
  void ApplyClip();

  SDL_Renderer* renderer_;
  std::map<Key, Cached> textures_;
  std::vector<SDL_Rect> clips_;
};

}  // namespace platform
