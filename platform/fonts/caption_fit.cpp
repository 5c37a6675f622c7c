/*
 * Copies a drawn caption line by line to a new transparent surface, narrowing the lines that are
 * too wide and keeping every line's height.
 */
#include "platform/fonts/caption_fit.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/errors/error.h"

namespace platform {

SdlSurfacePtr SqueezeLines(SDL_Surface* drawn, const CaptionLayout& layout, int width) {
  SdlSurfacePtr fitted(
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, drawn->h), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!fitted) throw Error(std::string("Out of memory for a caption: ") + SDL_GetError());
  SDL_FillRect(fitted.get(), nullptr, 0);
  // Pixels are copied with their alpha instead of being blended into the empty surface; `drawn`
  // keeps this mode afterwards.
  SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const int lineWidth = std::min(layout.lines[i].width, drawn->w);
    if (lineWidth <= 0) continue;
    SDL_Rect from{0, static_cast<int>(i) * layout.lineHeight, lineWidth, layout.lineHeight};
    // For a width of 100, a line of 150 goes into 100 and one of 80 stays 80.
    SDL_Rect to{from.x, from.y, std::min(lineWidth, width), from.h};
    if (lineWidth <= width) {
      SDL_BlitSurface(drawn, &from, fitted.get(), &to);
    } else {
      SDL_SoftStretchLinear(drawn, &from, fitted.get(), &to);
    }
  }
  return fitted;
}

}  // namespace platform
