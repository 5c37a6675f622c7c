/*
 * Checks the caption blend against SDL's own blit. Both draw one generated caption onto equally
 * patterned surfaces, and the raw 32-bit pixels are then compared over the whole surface, so a
 * write outside the clip shows as plainly as a wrong blend. The first test allows a small
 * difference in each channel. The second needs no reference blend, since clear and solid pixels
 * have exact results.
 */
#include "platform/raster/caption_blend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pixels.h"

namespace {

using testing_support::SurfacePtr;

SurfacePtr MakeSurface(int width, int height, uint32_t format) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
}

// A caption of every coverage, from clear to solid, in changing colours; its
// odd width leaves pixels over after each group of four.
SurfacePtr Caption() {
  SurfacePtr caption = MakeSurface(17, 9, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < caption->h; ++y) {
    for (int x = 0; x < caption->w; ++x) {
      // Columns 0 to 3 are clear and column 16, the one left over after four groups of four, is
      // solid; the second test relies on both. In between the sum wraps at 256: x = 5, y = 2 gives
      // 185 + 106 = 291, so 35.
      const uint32_t alpha = x < 4 ? 0 : (x == 16 ? 255 : (x * 37 + y * 53) % 256);
      // Red reaches 240 and green 224, but x * y * 7 reaches 896 and would spill into green
      // without the mask.
      const uint32_t colour = ((x * 15u) << 16) | ((y * 28u) << 8) | ((x * y * 7u) & 0xFF);
      static_cast<uint32_t*>(caption->pixels)[y * caption->pitch / 4 + x] = (alpha << 24) | colour;
    }
  }
  return caption;
}

void FillPattern(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const SDL_Rect pixel{x, y, 1, 1};
      // Mapping through the surface's own format gives the same colours in any channel order. On a
      // 40 by 24 surface each channel stays within a byte: red up to 234, green down to 48, blue
      // up to 248.
      SDL_FillRect(surface, &pixel, SDL_MapRGB(surface->format, x * 6, 255 - y * 9, (x + y) * 4));
    }
  }
}

uint32_t RawPixel(const SDL_Surface* surface, int x, int y) {
  return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
}

// Each channel within `tolerance` of SDL's own blend; alpha too where the
// surface has it.
std::string FirstDifference(const SDL_Surface* got, const SDL_Surface* want, int tolerance) {
  // Without an alpha mask the top byte means nothing and may differ between two equal pictures, so
  // it is left out.
  const uint32_t channels = got->format->Amask ? 0xFFFFFFFF : 0xFFFFFF;
  for (int y = 0; y < got->h; ++y) {
    for (int x = 0; x < got->w; ++x) {
      const uint32_t a = RawPixel(got, x, y) & channels;
      const uint32_t b = RawPixel(want, x, y) & channels;
      for (int shift : {0, 8, 16, 24}) {
        // The casts come before the subtraction because unsigned channels would wrap: 10 - 12 must
        // count as 2 apart.
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
          return std::to_string(x) + "," + std::to_string(y);
        }
      }
    }
  }
  return "none";
}

TEST(BlendCaption, DrawsAsSdlBlendsWithinTheClipAndNowhereElse) {
  struct Case {
    const char* what;
    uint32_t format;
    SDL_Point at;
    SDL_Rect clip;
  };
  const SDL_Rect whole{0, 0, 40, 24};
  // The caption is 17 by 9, so at (-5, -3) 12 columns and 6 rows remain, and the first visible
  // pixel lies inside a group of four. At (30, 20) 10 columns and 4 rows remain.
  const Case cases[] = {
      {"inside a window's surface", SDL_PIXELFORMAT_RGB888, {3, 2}, whole},
      {"cut at the left and top", SDL_PIXELFORMAT_RGB888, {-5, -3}, whole},
      {"cut at the right and bottom", SDL_PIXELFORMAT_RGB888, {30, 20}, whole},
      {"cut by the clip rectangle", SDL_PIXELFORMAT_RGB888, {3, 2}, {6, 4, 9, 3}},
      {"entirely outside the clip rectangle", SDL_PIXELFORMAT_RGB888, {3, 2}, {30, 15, 5, 5}},
      {"on a surface with alpha", SDL_PIXELFORMAT_ARGB8888, {3, 2}, whole},
      {"on a surface of another channel order", SDL_PIXELFORMAT_ABGR8888, {3, 2}, whole},
  };
  const SurfacePtr caption = Caption();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SurfacePtr got = MakeSurface(40, 24, c.format);
    const SurfacePtr want = MakeSurface(40, 24, c.format);
    for (SDL_Surface* surface : {got.get(), want.get()}) {
      // The pattern goes in before the clip is set, since SDL_FillRect obeys the clip and would
      // leave the rest unpainted.
      FillPattern(surface);
      SDL_SetClipRect(surface, &c.clip);
    }
    platform::BlendCaption(caption.get(), got.get(), c.at.x, c.at.y);
    SDL_SetSurfaceBlendMode(caption.get(), SDL_BLENDMODE_BLEND);
    // The blit takes only x and y from this rectangle and writes the clipped area back into it, so
    // it cannot be the constant case's own data.
    SDL_Rect at{c.at.x, c.at.y, 0, 0};
    SDL_BlitSurface(caption.get(), nullptr, want.get(), &at);
    EXPECT_EQ(FirstDifference(got.get(), want.get(), 3), "none");
  }
}

TEST(BlendCaption, ClearPixelsLeaveTheTargetAndSolidOnesReplaceIt) {
  const SurfacePtr caption = Caption();
  const SurfacePtr target = MakeSurface(40, 24, SDL_PIXELFORMAT_RGB888);
  FillPattern(target.get());
  const SurfacePtr before = MakeSurface(40, 24, SDL_PIXELFORMAT_RGB888);
  FillPattern(before.get());
  platform::BlendCaption(caption.get(), target.get(), 3, 2);
  for (int y = 0; y < caption->h; ++y) {
    // Compared without a mask: a clear pixel must leave even the unused top byte as it was.
    for (int x : {0, 1, 2, 3}) EXPECT_EQ(RawPixel(target.get(), 3 + x, 2 + y), RawPixel(before.get(), 3 + x, 2 + y));
    EXPECT_EQ(RawPixel(target.get(), 3 + 16, 2 + y) & 0xFFFFFF, RawPixel(caption.get(), 16, y) & 0xFFFFFF);
  }
}

}  // namespace
