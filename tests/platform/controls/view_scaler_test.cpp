// Putting a form's pixels into a window of another size: sharp squares at
// whole factors, smoothing otherwise, the same pixels whichever areas they
// were drawn in, and black bars around.
#include "platform/controls/view_scaler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls/view_scale.h"
#include "platform/raster/changed_rows.h"
#include "platform/raster/pixel_mix.h"
#include "platform/raster/sdl_ptrs.h"
#include "platform/threads/helper_thread.h"

namespace {

using platform::FitInside;
using platform::ViewScale;
using platform::ViewScaler;

using Surface = platform::SdlSurfacePtr;

// SDL fills a new surface with zeros, so places that no test step draws on are equal in two
// surfaces and read as black. The default format has four bytes to a pixel, which At needs.
Surface Make(int width, int height, uint32_t format = SDL_PIXELFORMAT_RGB888) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
}

// The pitch counts bytes and may be more than four times the width, so the row is found with a
// byte pointer before the cast to pixels. The reference lets callers write as well as read.
uint32_t& At(SDL_Surface& surface, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                     static_cast<ptrdiff_t>(y) * surface.pitch)[x];
}

// A client picture with detail everywhere: every pixel differs from its
// neighbours in every channel.
Surface Noise(int width, int height, unsigned seed) {
  // The standard fixes the numbers mt19937 gives for a seed, so each run sees the same picture.
  Surface surface = Make(width, height);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) At(*surface, x, y) = random() & 0xFFFFFFu;
  }
  return surface;
}

// Rows are compared one at a time, over the pixels only, because what lies between a row's end and
// the pitch is not part of the picture. Both surfaces must have the same size.
bool SamePixels(SDL_Surface& a, SDL_Surface& b) {
  for (int y = 0; y < a.h; ++y) {
    if (std::memcmp(&At(a, 0, y), &At(b, 0, y), static_cast<size_t>(a.w) * 4) != 0) return false;
  }
  return true;
}

struct Size {
  const char* name;
  int width, height;
};
const Size kWindows[] = {{"scale 2", 320, 240},         {"scale 1.5", 240, 180}, {"full screen 16:9", 384, 216},
                         {"full screen 5:4", 320, 256}, {"scale 0.75", 120, 90}, {"scale 0.5", 80, 60}};
constexpr int kClientWidth = 160;
constexpr int kClientHeight = 120;

TEST(ViewScaler, AWholeFactorMakesEveryPixelASharpSquare) {
  const Surface client = Noise(kClientWidth, kClientHeight, 1);
  for (int factor : {1, 2, 3}) {
    const Surface window = Make(kClientWidth * factor, kClientHeight * factor);
    const ViewScale view = FitInside(kClientWidth, kClientHeight, window->w, window->h);
    // Draw is given the whole shown picture as its area. At a factor of 3, window columns 3, 4 and
    // 5 must all repeat client column 1, without any mixing.
    ViewScaler().Draw(*client, *window, view, view.shown);
    for (int y = 0; y < window->h; ++y) {
      for (int x = 0; x < window->w; ++x) {
        ASSERT_EQ(At(*window, x, y), At(*client, x / factor, y / factor)) << factor << " at " << x << "," << y;
      }
    }
  }
}

// Areas drawn one by one, in any order, give the pixels of one drawing of
// the whole: no seam where they meet.
TEST(ViewScaler, AreasJoinWithoutSeams) {
  const Surface client = Noise(kClientWidth, kClientHeight, 2);
  for (const Size& size : kWindows) {
    const ViewScale view = FitInside(kClientWidth, kClientHeight, size.width, size.height);
    const Surface whole = Make(size.width, size.height);
    const Surface pieces = Make(size.width, size.height);
    ViewScaler().Draw(*client, *whole, view, view.shown);
    // One scaler draws all the pieces, so whatever it keeps from one call to the next must not
    // change the pixels of a later area.
    ViewScaler scaler;
    // Sixteen pieces of 40x30 cover the client, from the bottom row of pieces upwards. At broken
    // scales ToWindow widens each by its neighbours, so the pieces overlap and a later one draws
    // over pixels already there; these must come out the same again.
    for (int y = kClientHeight - 30; y >= 0; y -= 30) {
      for (int x = 0; x < kClientWidth; x += 40) scaler.Draw(*client, *pieces, view, view.ToWindow({x, y, 40, 30}));
    }
    EXPECT_TRUE(SamePixels(*whole, *pieces)) << size.name;
  }
}

// After a change to some client pixels, drawing only the window area of
// the change gives what drawing everything again would.
TEST(ViewScaler, DrawingAChangedAreaIsDrawingEverythingAgain) {
  std::mt19937 random(3);
  for (const Size& size : kWindows) {
    Surface client = Noise(kClientWidth, kClientHeight, 4);
    const ViewScale view = FitInside(kClientWidth, kClientHeight, size.width, size.height);
    const Surface window = Make(size.width, size.height);
    ViewScaler scaler;
    scaler.Draw(*client, *window, view, view.shown);
    for (int change = 0; change < 20; ++change) {
      const int x = static_cast<int>(random() % kClientWidth), y = static_cast<int>(random() % kClientHeight);
      // The size is 1 to 20 each way, so an area near the right or bottom edge reaches past the
      // client. The loops below stop at the edge, and ToWindow has to cut the area in the same
      // way.
      const SDL_Rect area{x, y, 1 + static_cast<int>(random() % 20), 1 + static_cast<int>(random() % 20)};
      const uint32_t colour = random() & 0xFFFFFFu;
      for (int cy = area.y; cy < std::min(kClientHeight, area.y + area.h); ++cy) {
        for (int cx = area.x; cx < std::min(kClientWidth, area.x + area.w); ++cx) At(*client, cx, cy) = colour;
      }
      // The changed pixels also colour the window pixels mixed from them and their neighbours.
      // Drawing only the scaled area itself would leave a rim of the old colour at broken scales.
      scaler.Draw(*client, *window, view, view.ToWindow(area));
    }
    const Surface fresh = Make(size.width, size.height);
    ViewScaler().Draw(*client, *fresh, view, view.shown);
    // The window is compared once, after all twenty changes, so a pixel left stale by an early
    // change still counts unless a later one covered it.
    EXPECT_TRUE(SamePixels(*window, *fresh)) << size.name;
  }
}

// Smoothing keeps a plain colour exactly and puts every pixel between its
// neighbours: black to white goes up step by step.
TEST(ViewScaler, SmoothingStaysBetweenNeighbours) {
  const Surface plain = Make(kClientWidth, kClientHeight);
  SDL_FillRect(plain.get(), nullptr, 0x123456);
  const Surface halves = Make(kClientWidth, kClientHeight);
  SDL_FillRect(halves.get(), nullptr, 0x000000);
  // The right half, from column 80 on, is white, so a row crosses just one edge.
  const SDL_Rect right{kClientWidth / 2, 0, kClientWidth / 2, kClientHeight};
  SDL_FillRect(halves.get(), &right, 0xFFFFFF);
  for (const Size& size : kWindows) {
    const ViewScale view = FitInside(kClientWidth, kClientHeight, size.width, size.height);
    const Surface window = Make(size.width, size.height);
    ViewScaler().Draw(*plain, *window, view, view.shown);
    // Only the picture is looked at: Draw does not paint the bars, which FillBars does separately.
    for (int y = view.shown.y; y < view.shown.y + view.shown.h; ++y) {
      for (int x = view.shown.x; x < view.shown.x + view.shown.w; ++x) {
        ASSERT_EQ(At(*window, x, y), 0x123456u) << size.name << " at " << x << "," << y;
      }
    }
    ViewScaler().Draw(*halves, *window, view, view.shown);
    const int row = view.shown.y + view.shown.h / 2;
    uint32_t last = 0;
    for (int x = view.shown.x; x < view.shown.x + view.shown.w; ++x) {
      const uint32_t pixel = At(*window, x, row);
      // The low channel can stand for the whole pixel, as the next check holds the high channel
      // equal to it. A dip would mean that the mixing had overshot near the edge.
      EXPECT_GE(pixel & 0xFF, last & 0xFF) << size.name << " at " << x;
      EXPECT_TRUE(pixel == 0 || pixel == 0xFFFFFF || ((pixel >> 16) == (pixel & 0xFF))) << "grey, not a colour";
      last = pixel;
    }
    // The outermost pixels keep their full colour, so nothing from beyond the client's edge may be
    // mixed in.
    EXPECT_EQ(At(*window, view.shown.x, row), 0u) << size.name;
    EXPECT_EQ(At(*window, view.shown.x + view.shown.w - 1, row), 0xFFFFFFu) << size.name;
  }
}

TEST(ViewScaler, BarsAreBlackAndThePictureIsLeftAlone) {
  const ViewScale view = FitInside(kClientWidth, kClientHeight, 384, 216);
  const Surface window = Make(384, 216);
  // A colour that is not black, so that a bar left unfilled and a picture painted over both show.
  SDL_FillRect(window.get(), nullptr, 0xABCDEF);
  platform::FillBars(*window, view);
  // The picture is 288 wide and as high as the window, which puts the bars at columns 0 to 47 and
  // 336 to 383 in each row.
  for (int y = 0; y < window->h; y += 3) {
    for (int x = 0; x < window->w; ++x) {
      SDL_Point point{x, y};
      const bool inside = SDL_PointInRect(&point, &view.shown);
      ASSERT_EQ(At(*window, x, y), inside ? 0xABCDEFu : 0u) << x << "," << y;
    }
  }
}

// A window of another pixel format takes SDL's plain stretching.
TEST(ViewScaler, OtherPixelFormatsAreStretchedAllTheSame) {
  const Surface client = Make(kClientWidth, kClientHeight, SDL_PIXELFORMAT_RGB565);
  SDL_FillRect(client.get(), nullptr, SDL_MapRGB(client->format, 255, 0, 0));
  const Surface window = Make(320, 240, SDL_PIXELFORMAT_RGB565);
  const ViewScale view = FitInside(kClientWidth, kClientHeight, 320, 240);
  // The area is columns and rows 10 to 29, drawn from a client filled with red, so the exact
  // stretching does not matter to the result.
  ViewScaler().Draw(*client, *window, view, {10, 10, 20, 20});
  // At reads four bytes to a pixel; this format has two, so it needs a reader of its own.
  const auto pixel = [&](int x, int y) {
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(window->pixels) +
                                       static_cast<ptrdiff_t>(y) * window->pitch)[x];
  };
  EXPECT_EQ(pixel(15, 15), SDL_MapRGB(window->format, 255, 0, 0));
  EXPECT_EQ(pixel(5, 5), 0) << "outside the area nothing is drawn";
}

}  // namespace

// The vector paths give what mixing pixel by pixel gives, for every length
// (their tails included) and every weight.
TEST(PixelMix, EveryPathMixesAsOnePixelAtATime) {
  std::mt19937 random(5);
  std::vector<uint32_t> a(64), b(64), row(80), out(64);
  // All 32 bits are random here, the top byte too, so the paths have to agree on that byte as
  // well.
  for (auto* pixels : {&a, &b, &row}) {
    for (uint32_t& pixel : *pixels) pixel = random();
  }
  // Weights run from 0 to 256, both included, so that each end can be a full share; 256 no longer
  // fits in a byte, which is why it is tried.
  for (uint32_t weight : {0u, 1u, 77u, 128u, 255u, 256u}) {
    // Going through the lengths 0 to 64 one by one gives each remainder a vector loop can leave
    // for its tail.
    for (size_t count = 0; count <= a.size(); ++count) {
      platform::MixRows(a.data(), b.data(), out.data(), count, weight);
      for (size_t i = 0; i < count; ++i) {
        ASSERT_EQ(out[i], platform::MixPixels(a[i], b[i], weight)) << count << " pixels, weight " << weight;
      }
    }
  }
  // Samples as a scale of 1.8 makes them, the last one clamped to the row.
  std::vector<platform::MixSample> samples(64);
  for (size_t i = 0; i < samples.size(); ++i) {
    // The factor 5 / 9 is 1 / 1.8. Sample 9 starts at pixel 5 and mixes it with 6; sample 63
    // starts at 35, where the second pixel is held at 35 too, so the last pixel is mixed with
    // itself instead of one past the end.
    const int first = std::min(static_cast<int>(i * 5 / 9), 35);
    samples[i] = platform::MakeMixSample(first, std::min(first + 1, 35), static_cast<uint32_t>(random() % 257));
  }
  for (size_t count = 0; count <= samples.size(); ++count) {
    platform::MixAcross(row.data(), samples.data(), out.data(), count);
    for (size_t i = 0; i < count; ++i) {
      const auto& s = samples[i];
      ASSERT_EQ(out[i], platform::MixPixels(row[s.first], row[s.second], s.weight)) << count << " pixels, at " << i;
    }
  }
}

// Only the rows whose pixels changed since the copy are told, and the copy
// takes them.
TEST(ChangedRows, TellsTheChangedBandsAndKeepsThem) {
  struct Case {
    const char* name;
    std::vector<int> changedRows;
    SDL_Rect area;
    std::vector<SDL_Rect> bands;
  };
  // A band has the left edge and width of the area, not of the change. With rows 1 and 8 changed
  // and an area of rows 4 to 9, only row 8 is told, from column 2 and 10 wide. An area of rows 10
  // to 29 is cut to the surface's 12 rows before it is compared.
  const Case cases[] = {
      {"nothing changed", {}, {0, 0, 16, 12}, {}},
      {"one row", {5}, {0, 0, 16, 12}, {{0, 5, 16, 1}}},
      {"rows side by side make one band", {3, 4, 5}, {0, 0, 16, 12}, {{0, 3, 16, 3}}},
      {"rows apart make two", {1, 8}, {0, 0, 16, 12}, {{0, 1, 16, 1}, {0, 8, 16, 1}}},
      {"a change outside the area is not looked at", {1, 8}, {2, 4, 10, 6}, {{2, 8, 10, 1}}},
      {"an area partly beyond the surface", {11}, {0, 10, 16, 20}, {{0, 11, 16, 1}}},
      {"an area wholly beyond it", {11}, {20, 20, 5, 5}, {}},
  };
  for (const Case& c : cases) {
    const Surface before = Make(16, 12);
    const Surface now = Make(16, 12);
    SDL_FillRect(before.get(), nullptr, 0x101010);
    SDL_FillRect(now.get(), nullptr, 0x101010);
    // A single pixel is enough to make its row count as changed. Column 7 lies inside the areas
    // that expect a band.
    for (int row : c.changedRows) At(*now, 7, row) = 0xFFFFFF;
    const std::vector<SDL_Rect> bands = platform::TakeChangedRows(*now, *before, c.area);
    // The counts must agree before the loop below uses one index for both lists.
    ASSERT_EQ(bands.size(), c.bands.size()) << c.name;
    for (size_t i = 0; i < bands.size(); ++i) {
      EXPECT_TRUE(SDL_RectEquals(&bands[i], &c.bands[i])) << c.name << ": band " << i;
    }
    // The first call copied the changed rows into the older surface, so the same question asked
    // again finds no difference.
    EXPECT_TRUE(platform::TakeChangedRows(*now, *before, c.area).empty()) << c.name << ": the copy took the change";
  }
}

// A new frame in full screen is large enough to be shared with a helper
// thread; its pixels are those of small pieces drawn by this thread alone.
TEST(ViewScaler, ALargeAreaSharedWithAHelperHasTheSamePixels) {
  const Surface client = Noise(800, 600, 6);
  const ViewScale view = FitInside(800, 600, 1920, 1080);
  const Surface shared = Make(1920, 1080);
  const Surface pieces = Make(1920, 1080);
  ViewScaler scaler;
  // Three rounds with one scaler hand work over repeatedly; the picture of the last round is the
  // one compared.
  for (int round = 0; round < 3; ++round) scaler.Draw(*client, *shared, view, view.shown);
  ViewScaler single;
  // Each strip of 50 client rows becomes about 90 window rows, a few more with the neighbours that
  // smoothing needs, and the strips overlap by these.
  for (int y = 0; y < 600; y += 50) single.Draw(*client, *pieces, view, view.ToWindow({0, y, 800, 50}));
  EXPECT_TRUE(SamePixels(*shared, *pieces));
}

TEST(HelperThread, BothPartsRunAndTheirFailuresComeBack) {
  platform::HelperThread helper;
  for (int round = 0; round < 3; ++round) {
    int mine = 0, theirs = 0;
    // Each part has a counter of its own, and both are read straight after the call, so Share may
    // return only when both parts are done.
    helper.Share([&] { ++mine; }, [&] { ++theirs; });
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(theirs, 1);
  }
  // The two exception types tell the parts apart: one thrown on the helper's side must arrive in
  // the caller as itself, and so must one from the caller's own part.
  EXPECT_THROW(helper.Share([] {}, [] { throw std::runtime_error("theirs"); }), std::runtime_error);
  EXPECT_THROW(helper.Share([] { throw std::logic_error("mine"); }, [] {}), std::logic_error);
  int after = 0;
  helper.Share([&] { ++after; }, [&] { ++after; });
  EXPECT_EQ(after, 2) << "the helper goes on after a failure";
}
