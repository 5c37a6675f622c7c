/*
 * Lays out and renders a caption, then blends it into the middle of the bitmap through an SDL
 * surface laid over the bitmap's own memory, so no pixels need copying back.
 */
#include "platform/fonts/bitmap_caption.h"

#include "platform/errors/error.h"
#include "platform/fonts/caption.h"
#include "platform/raster/caption_blend.h"
#include "platform/raster/sdl_ptrs.h"

namespace platform {

void DrawCaptionCentred(Bitmap& bitmap, const std::string& caption1251, const Font& font, int margin) {
  TTF_Font* opened = OpenFont(font);
  const CaptionLayout layout = LayOutCaption(opened, caption1251);
  const SdlSurfacePtr letters = RenderCaption(opened, layout, font.colour);
  // The surface borrows the pixels and does not free them; the pitch means rows of four bytes a
  // pixel without padding.
  const SdlSurfacePtr pixels(SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width, bitmap.height, 32,
                                                                bitmap.width * 4, SDL_PIXELFORMAT_RGB888));
  if (!pixels) throw Error(std::string("A picture cannot be drawn: ") + SDL_GetError());
  const SDL_Rect inside{margin, margin, bitmap.width - 2 * margin, bitmap.height - 2 * margin};
  SDL_SetClipRect(pixels.get(), &inside);
  // Letters wider than the picture start left of it: 120 in 100 gives -10.
  BlendCaption(letters.get(), pixels.get(), (bitmap.width - letters->w) / 2, (bitmap.height - letters->h) / 2);
}

}  // namespace platform
