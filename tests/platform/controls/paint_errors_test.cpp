// Painting never ends the program: a control that cannot be painted is left
// out, the rest of the form is painted, and the error goes to the general
// error handler once, not at every painting of the same thing.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "pixels.h"
#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/desktop/event_loop.h"
#include "platform/errors/error.h"
#include "platform/errors/escaped_errors.h"

namespace {

using platform::Form;
using testing_support::PixelAt;

// A control whose painting fails as long as `failing` says so.
class Faulty : public platform::Panel {
 public:
  bool failing = true;
  void Changed() { Invalidate(); }

 protected:
  void Paint(platform::Painter& painter, int x, int y) override {
    if (failing) throw platform::Error("Out of memory for a caption");
    Panel::Paint(painter, x, y);
  }
};

class PaintErrorsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::StartVideo()) << SDL_GetError();
    previous_ = platform::SetErrorHandler([this](const std::exception_ptr& error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        errors_.push_back(e.what());
      }
    });
    form_.SetBounds(0, 0, 200, 100);
    form_.SetColour(0x000000);
    faulty_.SetBounds(0, 0, 50, 50);
    faulty_.SetColour(0xFF0000);  // blue: the files store blue, green, red
    after_.SetBounds(100, 0, 50, 50);
    after_.SetColour(0x00FF00);
  }
  void TearDown() override { platform::SetErrorHandler(previous_); }

  platform::ErrorHandler previous_;
  std::vector<std::string> errors_;
  Form form_{"test"};
  Faulty& faulty_ = form_.Add<Faulty>();
  platform::Panel& after_ = form_.Add<platform::Panel>();
};

TEST_F(PaintErrorsTest, AFailedControlIsLeftOutAndReportedOnce) {
  form_.Show();
  platform::PaintChangedForms();
  EXPECT_EQ(errors_, (std::vector<std::string>{"Out of memory for a caption"}));

  form_.MarkDirty();
  platform::PaintChangedForms();
  EXPECT_EQ(errors_.size(), 1u) << "painted again unchanged, it is not reported again";

  faulty_.Changed();
  platform::PaintChangedForms();
  EXPECT_EQ(errors_.size(), 2u) << "once it changed, a new failure is news";
}

TEST_F(PaintErrorsTest, TheRestOfTheFormIsPainted) {
  testing_support::SurfacePtr shot;
  EXPECT_THROW(shot = testing_support::Snapshot(form_), platform::Error);
  faulty_.failing = false;
  faulty_.Changed();
  shot = testing_support::Snapshot(form_);
  EXPECT_EQ(PixelAt(shot.get(), 10, 10), 0x0000FFu);
  EXPECT_EQ(PixelAt(shot.get(), 110, 10), 0x00FF00u);
}

// A game may ask for any font height; a size the renderer cannot take gives
// way to the largest that it can, and drawing a caption too large for memory
// is refused before anything is allocated.
TEST(FontFallback, AHeightNoFontTakesStillOpensAFont) {
  for (int height : {-2000000000, INT_MIN, 2000000000, INT_MAX, -70000}) {
    const platform::Font font{.face = "Arial", .height = height};
    TTF_Font* opened = nullptr;
    ASSERT_NO_THROW(opened = platform::OpenFont(font)) << height;
    ASSERT_NE(opened, nullptr);
    EXPECT_GT(TTF_FontHeight(opened), 1000) << height << ": not a wrapped-around tiny size";
  }
}

TEST_F(PaintErrorsTest, AHugeCaptionIsReportedNotDrawn) {
  platform::Label& huge = form_.Add<platform::Label>();
  huge.SetFont({.height = -30000});
  huge.SetCaption("Huge text object");
  form_.Show();
  platform::PaintChangedForms();
  ASSERT_FALSE(errors_.empty());
  EXPECT_EQ(errors_.back(), "Out of memory for a caption");
}

}  // namespace
