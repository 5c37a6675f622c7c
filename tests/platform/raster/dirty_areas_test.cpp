/*
 * Checks how a list of changed rectangles is kept as they are added one by one: overlapping ones
 * fuse into their bounding box, others stay listed, and too many collapse into one. Results are
 * compared as text, so the order of the areas counts too.
 */
#include "platform/raster/dirty_areas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Areas = std::vector<SDL_Rect>;

// SDL_Rect has no comparison of its own; text gives one and makes a failure readable. No areas
// give an empty string.
std::string Describe(const Areas& areas) {
  std::string text;
  for (const SDL_Rect& r : areas) {
    text.append(std::to_string(r.x)).append(",").append(std::to_string(r.y)).append(" ");
    text.append(std::to_string(r.w)).append("x").append(std::to_string(r.h)).append("; ");
  }
  return text;
}

// Areas of one pixel, 10 pixels apart on a row.
Areas Dots(int count) {
  Areas dots;
  for (int i = 0; i < count; ++i) dots.push_back({i * 10, 0, 1, 1});
  return dots;
}

TEST(DirtyAreas, MergesWhatOverlapsAndKeepsTheRestApart) {
  struct Case {
    const char* what;
    Areas added;
    Areas expected;
  };
  // In the three-area case the third overlaps only the second, giving {5, 5, 25, 20}; that box now
  // reaches the first, so merging must go on until {0, 0, 30, 25}. Nine dots start at 0 to 80,
  // hence a width of 81.
  const Case cases[] = {
      {"an empty area is no change", {{5, 5, 0, 10}, {5, 5, 10, 0}}, {}},
      {"apart areas stay apart", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 10, 10}, {20, 0, 10, 10}}},
      {"areas that only touch stay apart", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
      {"overlapping areas become the one that holds both", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
      {"an area inside another adds nothing", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
      {"a merged area takes in what it reaches only as a whole",
       {{0, 0, 10, 10}, {20, 5, 10, 20}, {5, 20, 20, 5}},
       {{0, 0, 30, 25}}},
      {"eight areas stay apart", Dots(8), Dots(8)},
      {"a ninth makes them all one", Dots(9), {{0, 0, 81, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::DirtyAreas dirty;
    for (const SDL_Rect& area : c.added) dirty.Add(area);
    EXPECT_EQ(Describe(dirty.Areas()), Describe(c.expected));
    EXPECT_EQ(dirty.Empty(), c.expected.empty());
  }
}

TEST(DirtyAreas, ClearLeavesNothing) {
  platform::DirtyAreas dirty;
  dirty.Add({0, 0, 4, 4});
  dirty.Clear();
  EXPECT_TRUE(dirty.Empty());
}

}  // namespace
