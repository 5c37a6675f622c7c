#include "platform/raster/caption_blend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {
namespace {

#ifdef __SSE2__

// SDL blends a caption one pixel at a time, and a form's captions cost it
// more than copying the whole picture under them; this blends four at a time.

// Two pixels, a channel in each 16-bit lane: source * alpha + target *
// (255 - alpha), divided by 255 and rounded.
__m128i BlendTwo(__m128i source, __m128i target) {
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xFF), 0xFF);
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  __m128i sum = _mm_add_epi16(_mm_mullo_epi16(source, alpha), _mm_mullo_epi16(target, rest));
  sum = _mm_add_epi16(sum, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
}

// Most groups of four in a caption are clear and are left alone. The target
// keeps its own alpha byte.
void BlendFour(const uint32_t* source, uint32_t* target) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) return;
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target));
  const __m128i low = BlendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
  const __m128i high = BlendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
  const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
  const __m128i blended = _mm_or_si128(_mm_and_si128(_mm_packus_epi16(low, high), colour), _mm_andnot_si128(colour, d));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(target), blended);
}

void BlendRow(const uint32_t* source, uint32_t* target, int width) {
  int x = 0;
  for (; x + 4 <= width; x += 4) BlendFour(source + x, target + x);
  if (x == width) return;
  uint32_t sourceTail[4] = {};
  uint32_t targetTail[4] = {};
  std::copy(source + x, source + width, sourceTail);
  std::copy(target + x, target + width, targetTail);
  BlendFour(sourceTail, targetTail);
  std::copy(targetTail, targetTail + (width - x), target + x);
}

// The pixels under the next row are fetched while this row is blended: they
// are rarely in the cache, as SDL copies pictures with stores that bypass it.
void Prefetch(const uint32_t* pixels, int count) {
  const char* bytes = reinterpret_cast<const char*>(pixels);
  for (int offset = 0; offset < count * 4; offset += 64) _mm_prefetch(bytes + offset, _MM_HINT_T0);
}

uint32_t* Row(const SDL_Surface* surface, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                     static_cast<ptrdiff_t>(y) * surface->pitch) +
         x;
}

// Pixels 0xXXRRGGBB under a caption's 0xAARRGGBB.
bool FourAtATime(const SDL_Surface* caption, const SDL_Surface* target) {
  const SDL_PixelFormat& format = *target->format;
  return caption->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(caption) && !SDL_MUSTLOCK(target) &&
         format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 && format.Bmask == 0xFF;
}

#endif

}  // namespace

void BlendCaption(SDL_Surface* caption, SDL_Surface* target, int x, int y) {
  SDL_Rect at{x, y, caption->w, caption->h};
#ifdef __SSE2__
  if (FourAtATime(caption, target)) {
    SDL_Rect shown;
    if (!SDL_IntersectRect(&at, &target->clip_rect, &shown)) return;
    for (int row = shown.y; row < shown.y + shown.h; ++row) {
      if (row + 1 < shown.y + shown.h) Prefetch(Row(target, shown.x, row + 1), shown.w);
      BlendRow(Row(caption, shown.x - x, row - y), Row(target, shown.x, row), shown.w);
    }
    return;
  }
#endif
  SDL_SetSurfaceBlendMode(caption, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(caption, nullptr, target, &at);
}

}  // namespace platform
