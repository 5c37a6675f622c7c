// Where a form lies in a window of another size, and which form pixel lies
// under each window position: at scales 1, 2 and 1.5, in full screen with
// black bars, and smaller than the form.
#include "platform/controls/view_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/controls/form.h"
#include "platform/controls/panel.h"

namespace {

using platform::FitInside;
using platform::ViewScale;

TEST(FitInside, TheFormAsLargeAsItFitsKeepingItsShape) {
  struct Case {
    const char* name;
    int windowWidth, windowHeight;
    SDL_Rect shown;
    int wholeFactor;
  };
  // The smaller of the two ratios sets the scale and the rest is split evenly into bars. For
  // 1920x1080 the ratios are 2.4 and 1.8, so the form is shown 800 * 1.8 = 1440 wide, with (1920 -
  // 1440) / 2 = 240 on the left. For 1280x1024 the width decides with 1.6, giving 960 rows and
  // bars of 32. The last number is 0 wherever the scale is not a whole number of at least one.
  const Case cases[] = {
      {"its own size", 800, 600, {0, 0, 800, 600}, 1},
      {"twice its size", 1600, 1200, {0, 0, 1600, 1200}, 2},
      {"one and a half times", 1200, 900, {0, 0, 1200, 900}, 0},
      {"a full HD screen: bars left and right", 1920, 1080, {240, 0, 1440, 1080}, 0},
      {"a 5:4 screen: bars above and below", 1280, 1024, {0, 32, 1280, 960}, 0},
      {"a 4K screen", 3840, 2160, {480, 0, 2880, 2160}, 0},
      {"a 4:3 screen three times as large", 2400, 1800, {0, 0, 2400, 1800}, 3},
      {"smaller than the form", 400, 300, {0, 0, 400, 300}, 0},
      {"a window of no size", 0, 0, {0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    const ViewScale view = FitInside(800, 600, c.windowWidth, c.windowHeight);
    EXPECT_EQ(view.shown.x, c.shown.x) << c.name;
    EXPECT_EQ(view.shown.y, c.shown.y) << c.name;
    EXPECT_EQ(view.shown.w, c.shown.w) << c.name;
    EXPECT_EQ(view.shown.h, c.shown.h) << c.name;
    EXPECT_EQ(view.WholeFactor(), c.wholeFactor) << c.name;
    // Only a window of exactly the form's size counts as the identity; a scale of 2 is whole but
    // still needs scaling.
    EXPECT_EQ(view.Identity(), c.windowWidth == 800 && c.windowHeight == 600) << c.name;
  }
}

// Each window position is the form position whose scaled pixel covers it;
// positions on the bars are outside the form.
TEST(ViewScale, PointerPositionsMapBackToTheForm) {
  struct Case {
    const char* name;
    int windowWidth, windowHeight;
    SDL_Point window;
    SDL_Point client;
  };
  // A position has the picture's corner taken off, is divided by the scale and rounded down, also
  // below zero. At 1.8, column 239 gives -1 / 1.8 = -0.56 and so -1; cutting towards zero would
  // give 0 and put the bar's last column on the form. Column 0 gives -240 / 1.8 = -133.3, so -134.
  // On the far side, 1680 gives 1440 / 1.8 = 800, one past the last form column.
  const Case cases[] = {
      {"scale 1, the first pixel", 800, 600, {0, 0}, {0, 0}},
      {"scale 1, the last pixel", 800, 600, {799, 599}, {799, 599}},
      {"scale 2, inside the first pixel", 1600, 1200, {1, 1}, {0, 0}},
      {"scale 2, the second pixel", 1600, 1200, {2, 3}, {1, 1}},
      {"scale 2, the last pixel", 1600, 1200, {1599, 1199}, {799, 599}},
      {"scale 2, the middle", 1600, 1200, {800, 600}, {400, 300}},
      {"scale 1.5, the first pixel", 1200, 900, {1, 1}, {0, 0}},
      {"scale 1.5, the second pixel", 1200, 900, {2, 2}, {1, 1}},
      {"scale 1.5, the last pixel", 1200, 900, {1199, 899}, {799, 599}},
      {"scale 1.5, the middle", 1200, 900, {600, 450}, {400, 300}},
      {"full screen, the picture's first pixel", 1920, 1080, {240, 0}, {0, 0}},
      {"full screen, its last pixel", 1920, 1080, {1679, 1079}, {799, 599}},
      {"full screen, its middle", 1920, 1080, {960, 540}, {400, 300}},
      {"full screen, the left bar's last column", 1920, 1080, {239, 540}, {-1, 300}},
      {"full screen, the left bar's first column", 1920, 1080, {0, 0}, {-134, 0}},
      {"full screen, the right bar's first column", 1920, 1080, {1680, 540}, {800, 300}},
      {"a 5:4 screen, the bar above", 1280, 1024, {640, 31}, {400, -1}},
      {"a 5:4 screen, the bar below", 1280, 1024, {640, 992}, {400, 600}},
      {"half size", 400, 300, {200, 150}, {400, 300}},
  };
  for (const Case& c : cases) {
    const ViewScale view = FitInside(800, 600, c.windowWidth, c.windowHeight);
    // Positions on the bars are not clamped to the form: they come back negative or past its size,
    // which is how a caller can tell them apart.
    const SDL_Point at = view.ToClient(c.window.x, c.window.y);
    EXPECT_EQ(at.x, c.client.x) << c.name;
    EXPECT_EQ(at.y, c.client.y) << c.name;
  }
}

// The window pixels a changed form area reaches, smoothing included, lie in
// the shown picture and cover the area's own pixels.
TEST(ViewScale, AChangedAreaCoversItsWindowPixels) {
  struct Case {
    const char* name;
    int windowWidth, windowHeight;
    SDL_Rect area;
    SDL_Rect window;
  };
  // At a broken scale the area grows by one form pixel on each side before it is scaled and
  // rounded outwards, because smoothing mixes neighbours. At 1.5, columns 10 to 40 become 9 * 1.5
  // = 13.5, so 13, up to 41 * 1.5 = 61.5, so 62: a width of 49. In the full-screen corner the left
  // edge is 240 + 789 * 1.8 = 1660.2, so 1660, and the right edge stops at the picture's end,
  // 1680. An area beyond the form has no width or height left.
  const Case cases[] = {
      {"scale 1", 800, 600, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {"scale 2: sharp, no neighbours", 1600, 1200, {10, 20, 30, 40}, {20, 40, 60, 80}},
      {"scale 1.5, with a neighbour on each side", 1200, 900, {10, 20, 30, 40}, {13, 28, 49, 64}},
      {"full screen, the whole form", 1920, 1080, {0, 0, 800, 600}, {240, 0, 1440, 1080}},
      {"full screen, a corner", 1920, 1080, {790, 590, 10, 10}, {1660, 1060, 20, 20}},
      {"an area beyond the form", 1920, 1080, {900, 700, 10, 10}, {240, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ViewScale view = FitInside(800, 600, c.windowWidth, c.windowHeight);
    const SDL_Rect got = view.ToWindow(c.area);
    EXPECT_EQ(got.x, c.window.x) << c.name;
    EXPECT_EQ(got.y, c.window.y) << c.name;
    EXPECT_EQ(got.w, c.window.w) << c.name;
    EXPECT_EQ(got.h, c.window.h) << c.name;
  }
}

// A form whose one button fills its middle, clicked through the mapping as
// the event loop hands a window's positions over.
TEST(ViewScale, ClicksReachTheControlUnderThemAndNotFromTheBars) {
  struct Case {
    const char* name;
    int windowWidth, windowHeight;
    SDL_Point window;
    std::optional<std::string> heard;
  };
  // The button covers form columns 200 to 599 and rows 200 to 449. At 1.5 the window position 899,
  // 674 falls to 599, 449, its last pixel, and 900, 675 to 600, 450, just outside. At 2, column
  // 399 falls to 199, just before it.
  const Case cases[] = {
      {"scale 1 on the button", 800, 600, {400, 300}, "button"},
      {"scale 1 beside it", 800, 600, {50, 50}, "form"},
      {"scale 2 on the button's first pixel", 1600, 1200, {400, 400}, "button"},
      {"scale 2 just before it", 1600, 1200, {399, 400}, "form"},
      {"scale 1.5 on its last pixel", 1200, 900, {899, 674}, "button"},
      {"scale 1.5 just after it", 1200, 900, {900, 675}, "form"},
      {"full screen on the button", 1920, 1080, {960, 540}, "button"},
      {"full screen on the picture's edge", 1920, 1080, {240, 540}, "form"},
      {"full screen on the left bar", 1920, 1080, {100, 540}, std::nullopt},
      {"full screen on the right bar", 1920, 1080, {1800, 540}, std::nullopt},
  };
  for (const Case& c : cases) {
    // A new form for each case, so that no pressed or hovered control is carried over from the
    // case before.
    platform::Form form("scaled");
    form.SetBounds(0, 0, 800, 600);
    auto& button = form.Add<platform::Panel>();
    button.SetBounds(200, 200, 400, 250);
    std::vector<std::string> heard;
    button.OnClick = [&heard](platform::Control&) { heard.push_back("button"); };
    form.OnClick = [&heard](platform::Control&) { heard.push_back("form"); };
    form.OnMouseDown = [&heard](platform::Control&, platform::MouseButton) { heard.push_back("form down"); };
    const SDL_Point at = FitInside(800, 600, c.windowWidth, c.windowHeight).ToClient(c.window.x, c.window.y);
    // A click is a press and a release at the same place, after the pointer has moved there.
    form.MouseMove(at.x, at.y);
    form.MouseDown(at.x, at.y, platform::MouseButton::Left);
    form.MouseUp(at.x, at.y, platform::MouseButton::Left);
    // The form hears its own press before its click. A press on the button must not reach the
    // form's press handler, so there the list holds the button's click alone. On a bar not even
    // the form's press handler may run.
    if (c.heard == "form") {
      EXPECT_EQ(heard, (std::vector<std::string>{"form down", "form"})) << c.name;
    } else if (c.heard) {
      EXPECT_EQ(heard, (std::vector<std::string>{*c.heard})) << c.name;
    } else {
      EXPECT_TRUE(heard.empty()) << c.name << ": a click on a bar does nothing";
    }
  }
}

}  // namespace
