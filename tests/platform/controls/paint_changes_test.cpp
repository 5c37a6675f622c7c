/*
 * Checks that repainting only what changed leaves the same pixels as painting the form afresh.
 * Most tests keep one surface for the whole test, change a control, call PaintChanges on that
 * surface and compare it with a new Snapshot of the form, or look at the areas the call returns.
 * The first PaintChanges paints the whole form and uses up the pending changes, so it has to come
 * before the change under test. The last test goes through a real window instead, where PaintNow
 * does the painting.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pixels.h"
#include "platform/controls/form.h"
#include "platform/controls/image_view.h"
#include "platform/controls/label.h"
#include "platform/desktop/event_loop.h"
#include "platform/raster/painter.h"

namespace {

using testing_support::PixelAt;
using testing_support::PositionBitmap;
using testing_support::Snapshot;
using testing_support::SurfacePtr;

// A Colour keeps blue in its high byte and red in its low one, so 0xFF0000 is blue here, while
// PixelAt would report it as 0x0000FF.
constexpr platform::Colour kBlue = 0xFF0000;
constexpr platform::Colour kGreen = 0x00FF00;

// A form with a picture, a panel and labels, painted change by change into a
// surface of its own as its window is painted.
class PaintChangesTest : public testing::Test {
 protected:
  PaintChangesTest() : form_("test") {
    form_.SetBounds(0, 0, 300, 200);
    form_.SetColour(kGreen);
    view_.SetBounds(0, 0, 300, 150);  // the form shows below it
    view_.SetBackgroundColour(kBlue);
    view_.SetPicture(PositionBitmap(200, 100));
    panel_.SetBounds(0, 100, 300, 50);
    panel_.SetBackgroundColour(0xFFFFFF);
    Place(label_, 10, 10, "A caption");
    Place(panelLabel_, 20, 5, "An answer");
  }

  static void Place(platform::Label& label, int left, int top, const std::string& caption) {
    label.SetFont({.face = "MS Sans Serif", .height = -13, .bold = true, .colour = 0});
    label.SetCaption(caption);
    label.SetLeft(left);
    label.SetTop(top);
  }

  // The first window pixel that differs from the form painted whole, shown
  // `factor` times its size.
  std::string FirstDifference(const SDL_Surface* shown, int factor = 1) {
    // The snapshot is taken anew at each call, so it shows the form as it stands after the latest
    // change. With a factor of 2, the shown pixels 6 and 7 are both held against form pixel 3. The
    // surface has to cover the form's size times the factor.
    const SurfacePtr whole = Snapshot(form_);
    for (int y = 0; y < form_.Height() * factor; ++y) {
      for (int x = 0; x < form_.Width() * factor; ++x) {
        if (PixelAt(shown, x, y) != PixelAt(whole.get(), x / factor, y / factor)) {
          return std::to_string(x) + "," + std::to_string(y);
        }
      }
    }
    return "none";
  }

  // The order of these members matters: each Add needs its parent to be bound already, and the
  // painter needs the surface. Destruction runs backwards, so the painter goes before the surface
  // it draws on.
  platform::Form form_;
  platform::ImageView& view_ = form_.Add<platform::ImageView>();
  platform::Label& label_ = view_.Add<platform::Label>();
  platform::ImageView& panel_ = view_.Add<platform::ImageView>();
  platform::Label& panelLabel_ = panel_.Add<platform::Label>();
  SurfacePtr screen_{SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_ARGB8888)};
  platform::Painter painter_{screen_.get()};
};

TEST_F(PaintChangesTest, PaintingTheChangesGivesWhatPaintingTheWholeFormGives) {
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes build on each other and are not undone: a label can only be shown again because
  // the row before hid it. When the view shrinks to 120, the panel already sits at 60 to 110, so
  // the strip laid bare belongs to the form alone. The release comes last, as nothing may use
  // panelLabel_ after it.
  const Change changes[] = {
      {"a shorter caption", [this] { label_.SetCaption("A"); }},
      {"a longer caption", [this] { label_.SetCaption("A much longer caption than before"); }},
      {"a caption in another colour", [this] { label_.SetFontColour(0x0000FF); }},
      {"a label moved", [this] { label_.SetLeft(150); }},
      {"a label hidden", [this] { label_.SetVisible(false); }},
      {"a label shown again", [this] { label_.SetVisible(true); }},
      {"a panel hidden with its label", [this] { panel_.SetVisible(false); }},
      {"a panel shown again", [this] { panel_.SetVisible(true); }},
      {"a panel moved", [this] { panel_.SetTop(60); }},
      {"a smaller picture", [this] { view_.SetPicture(PositionBitmap(50, 40)); }},
      {"a larger picture", [this] { view_.SetPicture(PositionBitmap(400, 300)); }},
      {"a picture blanked", [this] { view_.Blank(); }},
      {"a new background colour", [this] { panel_.SetBackgroundColour(0x00FFFF); }},
      {"a view shrunk, showing more of the form", [this] { view_.SetHeight(120); }},
      {"a new form colour", [this] { form_.SetColour(0xFF00FF); }},
      {"a label added", [this] { Place(panel_.Add<platform::Label>(), 200, 10, "new"); }},
      {"a label released", [this] { panel_.Release(panelLabel_); }},
  };
  form_.PaintChanges(painter_);
  // An assertion that stops the test, since a wrong start would make the later comparisons fail
  // for a reason that is not theirs.
  ASSERT_EQ(FirstDifference(screen_.get()), "none") << "at first the whole form is painted";
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    // This paints over the pixels left by the earlier steps, so a spot that the changed areas miss
    // keeps its old pixel and shows up as a difference.
    form_.PaintChanges(painter_);
    EXPECT_EQ(FirstDifference(screen_.get()), "none");
  }
}

TEST_F(PaintChangesTest, ACaptionChangePaintsOnlyWhereTheLabelWasAndIs) {
  form_.PaintChanges(painter_);
  // The area has to be read before the caption changes, because afterwards the label only knows
  // its new one.
  const SDL_Rect before = label_.ShownArea();
  label_.SetCaption("Another caption, a longer one");
  const SDL_Rect after = label_.ShownArea();
  SDL_Rect both;
  SDL_UnionRect(&before, &after, &both);
  const auto areas = form_.PaintChanges(painter_);
  ASSERT_FALSE(areas.empty());
  for (const SDL_Rect& area : areas) {
    SDL_Rect inside;
    // An area lies inside the union exactly when cutting it to the union leaves it as it was. An
    // empty area fails too, since SDL_IntersectRect returns false for it.
    EXPECT_TRUE(SDL_IntersectRect(&area, &both, &inside) && SDL_RectEquals(&inside, &area))
        << area.x << "," << area.y << " " << area.w << "x" << area.h;
  }
}

TEST_F(PaintChangesTest, AColourSetToWhatItIsPaintsNothing) {
  form_.PaintChanges(painter_);
  form_.SetColour(kGreen);
  view_.SetBackgroundColour(kBlue);
  panel_.SetBackgroundColour(0xFFFFFF);
  label_.SetColour(label_.GetColour());
  EXPECT_TRUE(form_.PaintChanges(painter_).empty());
}

TEST_F(PaintChangesTest, AChangeOnAHiddenPanelPaintsNothing) {
  panel_.SetVisible(false);
  // Hiding the panel is itself a change to paint; this call uses it up, so that what follows can
  // only come from the label.
  form_.PaintChanges(painter_);
  panelLabel_.SetCaption("An answer on a hidden panel");
  panelLabel_.SetLeft(30);
  EXPECT_TRUE(form_.PaintChanges(painter_).empty());
}

// The window, with the dummy video driver: its surface is made anew when the
// window changes size, as a window manager may do it, and then shows the
// form at the window's size: twice the form's size, every pixel a 2x2 square.
TEST_F(PaintChangesTest, TheWindowShowsTheFormAfterChangesAndOnANewSurface) {
  ASSERT_TRUE(platform::StartVideo()) << SDL_GetError();
  form_.Show();
  EXPECT_EQ(FirstDifference(SDL_GetWindowSurface(form_.Window())), "none");
  label_.SetCaption("B");
  form_.PaintNow();
  EXPECT_EQ(FirstDifference(SDL_GetWindowSurface(form_.Window())), "none");
  // Twice 300x200. The new surface holds none of the pixels painted before, so painting just the
  // changed label would leave the rest of the window wrong.
  SDL_SetWindowSize(form_.Window(), 600, 400);
  label_.SetCaption("C");
  form_.PaintNow();
  // The surface is asked for again and not kept in a variable, as a resize makes an earlier
  // pointer invalid.
  EXPECT_EQ(FirstDifference(SDL_GetWindowSurface(form_.Window()), 2), "none");
}

}  // namespace
