#include "platform/controls/image_view.h"

#include <gtest/gtest.h>

#include <climits>

#include "pixels.h"
#include "platform/controls/form.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"

namespace {

using testing_support::PixelAt;
using testing_support::PositionBitmap;
using testing_support::PositionColour;
using testing_support::Snapshot;
using testing_support::SolidBitmap;

constexpr platform::Colour kBlue = 0xFF0000;  // blue, green, red from the top byte down
constexpr uint32_t kBlueRgb = 0x0000FF;

class ImageViewTest : public testing::Test {
 protected:
  ImageViewTest() : form_("test") {
    form_.SetBounds(0, 0, 800, 600);
    view_.SetBounds(0, 0, 800, 600);
    view_.SetBackgroundColour(kBlue);
  }
  platform::Form form_;
  platform::ImageView& view_ = form_.Add<platform::ImageView>();
};

TEST_F(ImageViewTest, ASmallerPictureIsCentredWithTheBackgroundAroundIt) {
  view_.SetPicture(PositionBitmap(640, 480));
  const auto shot = Snapshot(form_);
  EXPECT_EQ(PixelAt(shot.get(), 80, 60), PositionColour(0, 0));
  EXPECT_EQ(PixelAt(shot.get(), 80 + 639, 60 + 479), PositionColour(639, 479));
  for (auto [x, y] :
       {std::pair{79, 60}, std::pair{80, 59}, std::pair{720, 300}, std::pair{400, 540}, std::pair{0, 0}}) {
    EXPECT_EQ(PixelAt(shot.get(), x, y), kBlueRgb) << x << "," << y;
  }
}

TEST_F(ImageViewTest, ALargerPictureShowsItsTopLeftUnscaled) {
  view_.SetPicture(PositionBitmap(1024, 768));
  const auto shot = Snapshot(form_);
  EXPECT_EQ(PixelAt(shot.get(), 0, 0), PositionColour(0, 0));
  EXPECT_EQ(PixelAt(shot.get(), 799, 599), PositionColour(799, 599));
  EXPECT_EQ(PixelAt(shot.get(), 400, 300), PositionColour(400, 300));
}

TEST_F(ImageViewTest, TheOddPixelOfTheRemainderIsDropped) {
  auto& panel = view_.Add<platform::ImageView>();
  panel.SetBounds(0, 479, 800, 121);
  panel.SetBackgroundColour(0);
  panel.SetPicture(PositionBitmap(800, 100));
  const auto shot = Snapshot(form_);
  EXPECT_EQ(PixelAt(shot.get(), 0, 479 + 10), PositionColour(0, 0));
  EXPECT_EQ(PixelAt(shot.get(), 799, 479 + 109), PositionColour(799, 99));
  EXPECT_EQ(PixelAt(shot.get(), 5, 479 + 9), 0u);
  EXPECT_EQ(PixelAt(shot.get(), 5, 479 + 110), 0u);
}

TEST_F(ImageViewTest, BlankPaintsThePictureInTheBackgroundColourOfThatMoment) {
  view_.SetPicture(PositionBitmap(200, 100));
  view_.Blank();
  ASSERT_EQ(view_.Picture()->width, 200);
  ASSERT_EQ(view_.Picture()->height, 100);
  view_.SetBackgroundColour(0x00FF00);
  const auto shot = Snapshot(form_);
  EXPECT_EQ(PixelAt(shot.get(), 400, 300), kBlueRgb) << "the blanked picture keeps the colour it was blanked in";
  EXPECT_EQ(PixelAt(shot.get(), 10, 10), 0x00FF00u) << "around it, the new background";
}

TEST_F(ImageViewTest, APictureStretchesToItsOwnSize) {
  auto& picture = view_.Add<platform::Picture>();
  picture.SetStretch(true);
  picture.SetBounds(10, 20, 400, 100);
  picture.SetPicture(PositionBitmap(200, 200));
  const auto shot = Snapshot(form_);
  // Which source pixel a scaled pixel samples may be off by one.
  const auto samples = [&shot](int x, int y, int sourceX, int sourceY) {
    const uint32_t colour = PixelAt(shot.get(), x, y);
    const int gotX = static_cast<int>(colour >> 16) + static_cast<int>(colour & 0xF0) / 16 * 256;
    const int gotY = static_cast<int>((colour >> 8) & 0xFF) + static_cast<int>(colour & 0x0F) * 256;
    return std::abs(gotX - sourceX) <= 1 && std::abs(gotY - sourceY) <= 1;
  };
  EXPECT_TRUE(samples(10, 20, 0, 0));
  EXPECT_TRUE(samples(10 + 399, 20 + 99, 199, 198));
  EXPECT_TRUE(samples(10 + 200, 20 + 50, 100, 100));
  EXPECT_TRUE(samples(10 + 100, 20 + 25, 50, 50));
  EXPECT_EQ(PixelAt(shot.get(), 10 + 400, 20), kBlueRgb);
  EXPECT_EQ(PixelAt(shot.get(), 10, 20 + 100), kBlueRgb);
}

TEST_F(ImageViewTest, AnAutoSizedPictureTakesItsPicturesSize) {
  auto& picture = view_.Add<platform::Picture>();
  picture.SetBounds(304, 424, 177, 25);
  picture.SetAutoSize(true);
  picture.SetPicture(SolidBitmap(200, 40, 0));
  EXPECT_EQ(picture.Width(), 200);
  EXPECT_EQ(picture.Height(), 40);
  EXPECT_EQ(picture.Left(), 304);
}

TEST_F(ImageViewTest, LaterControlsCoverEarlierOnesAndWindowChildrenCoverBoth) {
  auto& panel = view_.Add<platform::Panel>();  // added first, yet above the pictures
  auto& red = view_.Add<platform::Picture>();
  auto& green = view_.Add<platform::Picture>();
  red.SetBounds(0, 0, 100, 100);
  red.SetPicture(SolidBitmap(100, 100, 0xFF0000));
  green.SetBounds(50, 50, 100, 100);
  green.SetPicture(SolidBitmap(100, 100, 0x00FF00));
  panel.SetBounds(90, 90, 100, 100);
  panel.SetColour(0x808080);
  const auto shot = Snapshot(form_);
  EXPECT_EQ(PixelAt(shot.get(), 25, 25), 0xFF0000u);
  EXPECT_EQ(PixelAt(shot.get(), 75, 75), 0x00FF00u);
  EXPECT_EQ(PixelAt(shot.get(), 95, 95), 0x808080u);
  EXPECT_EQ(form_.ControlAt(25, 25), &red);
  EXPECT_EQ(form_.ControlAt(75, 75), &green);
  EXPECT_EQ(form_.ControlAt(95, 95), &panel);
  EXPECT_EQ(form_.ControlAt(300, 300), &view_);
}

// Pictures at the far ends of what an int reaches: one stretched so far that
// under one of its pixels shows still draws the pixel it shows, and one that
// ends before the form is passed by the pointer.
TEST_F(ImageViewTest, PicturesReachingFarBeyondTheFormDrawAndHitTheirOwnPart) {
  auto& far = view_.Add<platform::Picture>();
  far.SetStretch(true);
  far.SetBounds(0, 0, 100000, INT_MAX);
  far.SetPicture(SolidBitmap(2, 2, 0x00FF00));
  auto& before = view_.Add<platform::Picture>();
  before.SetBounds(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  before.SetPicture(SolidBitmap(2, 2, 0xFF0000));
  EXPECT_EQ(PixelAt(Snapshot(form_).get(), 10, 10), 0x00FF00u);
  EXPECT_EQ(form_.ControlAt(10, 10), &far);
}

TEST_F(ImageViewTest, ChildrenHideWithTheirParent) {
  auto& panel = view_.Add<platform::ImageView>();
  panel.SetBounds(0, 479, 800, 121);
  panel.SetBackgroundColour(0xFFFFFF);
  auto& picture = panel.Add<platform::Picture>();
  picture.SetBounds(10, 10, 20, 20);
  picture.SetPicture(SolidBitmap(20, 20, 0xFF0000));
  EXPECT_EQ(PixelAt(Snapshot(form_).get(), 15, 479 + 15), 0xFF0000u);
  panel.SetVisible(false);
  EXPECT_EQ(PixelAt(Snapshot(form_).get(), 15, 479 + 15), kBlueRgb);
  EXPECT_EQ(form_.ControlAt(15, 479 + 15), &view_);
  EXPECT_FALSE(picture.Showing());
}

TEST_F(ImageViewTest, ControlsOutsideTheirParentAreClipped) {
  auto& panel = view_.Add<platform::ImageView>();
  panel.SetBounds(100, 100, 50, 50);
  panel.SetBackgroundColour(0);
  auto& picture = panel.Add<platform::Picture>();
  picture.SetBounds(-10, 40, 100, 100);
  picture.SetPicture(SolidBitmap(100, 100, 0xFF0000));
  const auto shot = Snapshot(form_);
  EXPECT_EQ(PixelAt(shot.get(), 100, 145), 0xFF0000u);
  EXPECT_EQ(PixelAt(shot.get(), 95, 145), kBlueRgb);
  EXPECT_EQ(PixelAt(shot.get(), 120, 155), kBlueRgb);
}

}  // namespace
