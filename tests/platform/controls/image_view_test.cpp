/*
 * Checks how an image view and the controls inside it paint and take the pointer, by building a
 * small tree of controls on an 800 by 600 form, painting the form into a surface and reading
 * single pixels. Most pictures here give each pixel a colour made from its own position, so one
 * pixel read from the surface tells which source pixel landed there. Pointer events go in through
 * the form, in form coordinates, and the tests then ask the view for its offset or the form for
 * the control at a point.
 */
#include "platform/controls/image_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "pixels.h"
#include "platform/controls/form.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "temp_folder.h"

namespace {

using testing_support::PixelAt;
using testing_support::PositionBitmap;
using testing_support::PositionColour;
using testing_support::Snapshot;
using testing_support::SolidBitmap;

// Control colours have blue in the top byte, while PixelAt and the test bitmaps have red there, so
// the same blue needs two constants. Colours such as 0x00FF00 and 0x808080 read the same both
// ways.
constexpr platform::Colour kBlue = 0xFF0000;  // blue, green, red from the top byte down
constexpr uint32_t kBlueRgb = 0x0000FF;

// The view fills the whole form, so form and view coordinates are the same. form_ has to be
// declared before view_, because view_ is bound to a control that form_ creates during
// initialisation.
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

// The margins are (800 - 640) / 2 = 80 and (600 - 480) / 2 = 60, so the picture covers columns 80
// to 719 and rows 60 to 539.
TEST_F(ImageViewTest, ASmallerPictureIsCentredWithTheBackgroundAroundIt) {
  view_.SetPicture(PositionBitmap(640, 480));
  const auto shot = Snapshot(form_);
  EXPECT_EQ(PixelAt(shot.get(), 80, 60), PositionColour(0, 0));
  EXPECT_EQ(PixelAt(shot.get(), 80 + 639, 60 + 479), PositionColour(639, 479));
  // The first four points lie just outside the picture's left, top, right and bottom edges, where
  // an offset wrong by one pixel would show.
  for (auto [x, y] :
       {std::pair{79, 60}, std::pair{80, 59}, std::pair{720, 300}, std::pair{400, 540}, std::pair{0, 0}}) {
    EXPECT_EQ(PixelAt(shot.get(), x, y), kBlueRgb) << x << "," << y;
  }
}

// Centring would give a negative margin here, (800 - 1024) / 2 = -112; the offset stays at 0
// instead, and the right and bottom of the picture are cut off.
TEST_F(ImageViewTest, ALargerPictureShowsItsTopLeftUnscaled) {
  view_.SetPicture(PositionBitmap(1024, 768));
  const auto shot = Snapshot(form_);
  EXPECT_EQ(PixelAt(shot.get(), 0, 0), PositionColour(0, 0));
  EXPECT_EQ(PixelAt(shot.get(), 799, 599), PositionColour(799, 599));
  EXPECT_EQ(PixelAt(shot.get(), 400, 300), PositionColour(400, 300));
}

// A view with scroll bars has one along each direction in which the
// picture is larger than the view, lying over the view's edge, with the
// platform's arrow buttons, track and thumb; the picture is centred in, or
// clipped at, what the bars leave.
TEST_F(ImageViewTest, ScrollBarsOnlyWhereThePictureIsLargerThanTheView) {
  const uint32_t face = 0xF0F0F0;   // the buttons' face
  const uint32_t track = 0xC8C8C8;  // the scroll bar colour
  const uint32_t arrow = 0x000000;
  const uint32_t corner = face;
  struct Case {
    int width, height;
    bool horizontal, vertical;
  };
  // One bar can call for the other, since each takes 16 pixels from the view. A 1000x600 picture
  // fits in height until the horizontal bar leaves 584 rows, so it gets both bars. 784x900 and
  // 801x584 exactly fill what the first bar leaves and get no second one.
  const Case cases[] = {
      {1000, 700, true, true},  {1000, 600, true, true}, {800, 900, true, true},  {784, 900, false, true},
      {800, 600, false, false}, {801, 400, true, false}, {801, 584, true, false},
  };
  view_.SetScrollBars(true);
  for (const Case& c : cases) {
    view_.SetPicture(PositionBitmap(c.width, c.height));
    const auto shot = Snapshot(form_);
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
    const int clientW = 800 - (c.vertical ? 16 : 0);
    const int clientH = 600 - (c.horizontal ? 16 : 0);
    EXPECT_EQ(view_.HorizontalBar().Shown(), c.horizontal) << name;
    EXPECT_EQ(view_.VerticalBar().Shown(), c.vertical) << name;
    // The picture is centred in the area without the bars: 801x400 leaves (584 - 400) / 2 = 92
    // rows above it. A side longer than that area starts at 0.
    const SDL_Point offset{std::max(0, (clientW - c.width) / 2), std::max(0, (clientH - c.height) / 2)};
    EXPECT_EQ(PixelAt(shot.get(), offset.x, offset.y), PositionColour(0, 0)) << name;
    if (c.horizontal) {
      // The left arrow: a raised button with its triangle; the track at
      // the bar's far end, past the thumb.
      EXPECT_EQ(PixelAt(shot.get(), 0, 584), 0xE3E3E3u) << name << ": the button's light outer edge";
      EXPECT_EQ(PixelAt(shot.get(), 1, 585), 0xFFFFFFu) << name << ": its white inner edge";
      EXPECT_EQ(PixelAt(shot.get(), 3, 587), face) << name << ": its face";
      EXPECT_EQ(PixelAt(shot.get(), 15, 599), 0x696969u) << name << ": its dark outer edge";
      EXPECT_EQ(PixelAt(shot.get(), 7, 591), arrow) << name;
      // The point lies four pixels before the right arrow's 16-pixel button. Only the widest
      // pictures leave bare track there while unscrolled.
      if (c.width >= 1000) {
        EXPECT_EQ(PixelAt(shot.get(), clientW - 20, 591), track) << name << ": past the thumb";
      }
      EXPECT_EQ(PixelAt(shot.get(), clientW - 8, 591), arrow) << name << ": the right arrow";
      // The last picture row that shows, just above the bar or higher if the picture ends sooner:
      // 92 + 400 - 1 = 491 for 801x400, and 583 for 1000x700.
      const int lastRow = offset.y + std::min(c.height, clientH) - 1;
      EXPECT_EQ(PixelAt(shot.get(), 200, lastRow), PositionColour(200 - offset.x, lastRow - offset.y)) << name;
    } else {
      // The same point that holds the left arrow when there is a bar must now show the picture.
      EXPECT_EQ(PixelAt(shot.get(), 7, 591), PositionColour(7 - offset.x, 591 - offset.y)) << name;
    }
    if (c.vertical) {
      EXPECT_EQ(PixelAt(shot.get(), 791, 7), arrow) << name << ": the up arrow";
      EXPECT_EQ(PixelAt(shot.get(), 791, clientH - 20), track) << name;
      // Column 783 is the last one before the vertical bar, so the picture has to reach right up
      // to it.
      EXPECT_EQ(PixelAt(shot.get(), 783, 300), PositionColour(783 - offset.x, 300 - offset.y)) << name;
    } else if (c.width >= 800 && c.height >= 600) {
      EXPECT_EQ(PixelAt(shot.get(), 791, 7), PositionColour(791, 7)) << name;
    }
    if (c.horizontal && c.vertical) {
      EXPECT_EQ(PixelAt(shot.get(), 792, 592), corner) << name;
    }
  }
  view_.SetScrollBars(false);
  // This size had both bars in the first case, so their absence now comes from the switch alone.
  view_.SetPicture(PositionBitmap(1000, 700));
  EXPECT_FALSE(view_.HorizontalBar().Shown()) << "a view without bars only clips";
  EXPECT_EQ(PixelAt(Snapshot(form_).get(), 7, 591), PositionColour(7, 591));
}

// The bars scroll the picture: an arrow by a step, the track by a page, the
// thumb dragged to the end to the picture's end. The pointer on the picture
// itself, pressed, dragged or wheeled, moves nothing.
TEST_F(ImageViewTest, TheBarsAloneScrollThePicture) {
  view_.SetScrollBars(true);
  view_.SetPicture(PositionBitmap(1000, 700));
  const auto offset = [&] { return view_.PictureOffset(); };
  // Coordinates may lie outside the form, as they do when a held pointer leaves the window.
  const auto drag = [&](SDL_Point from, SDL_Point to) {
    form_.MouseDown(from.x, from.y, platform::MouseButton::Left);
    form_.MouseMove(to.x, to.y);
    form_.MouseUp(to.x, to.y, platform::MouseButton::Left);
  };
  drag({400, 300}, {100, 100});
  form_.MouseWheel(-3);
  EXPECT_EQ(offset().x, 0);
  EXPECT_EQ(offset().y, 0);

  // The offset is read before any release, so the bars must act on the press itself. Scrolling
  // right moves the picture left, which makes the offset negative.
  form_.MouseDown(780, 591, platform::MouseButton::Left);  // the right arrow
  const int step = -offset().x;
  EXPECT_GT(step, 0);
  EXPECT_LT(step, 784);
  form_.MouseDown(7, 591, platform::MouseButton::Left);  // the left arrow
  EXPECT_EQ(offset().x, 0);
  // The picture can move 1000 - 784 = 216 pixels at most, and a page that would go further stops
  // there.
  form_.MouseDown(760, 591, platform::MouseButton::Left);  // the track past the thumb
  EXPECT_EQ(offset().x, -(1000 - 784)) << "a page, up to the end";

  form_.MouseDown(760, 591, platform::MouseButton::Left);
  // Column 300 lies on the thumb at both ends of its travel, so both drags can start there. Their
  // targets lie beyond the track, and the offset must still stop at 0 and at -216.
  drag({300, 591}, {-100, 591});
  EXPECT_EQ(offset().x, 0) << "the thumb dragged to the start";
  drag({300, 591}, {1000, 591});
  EXPECT_EQ(offset().x, -(1000 - 784)) << "the thumb dragged to the end";
  // At offset -216 the last free column, 783, shows source column 783 + 216 = 999.
  auto shot = Snapshot(form_);
  EXPECT_EQ(PixelAt(shot.get(), 783, 0), PositionColour(999, 0)) << "the picture's right edge shows";

  // The vertical range is 700 - 584 = 116, so row 583 then shows source row 699, the picture's
  // last.
  drag({791, 100}, {791, 1000});
  EXPECT_EQ(offset().y, -(700 - 584));
  shot = Snapshot(form_);
  EXPECT_EQ(PixelAt(shot.get(), 783, 583), PositionColour(999, 699));
  drag({791, 500}, {791, 450});
  EXPECT_LT(offset().y, 0);
  EXPECT_GT(offset().y, -(700 - 584)) << "a thumb follows the pointer between the ends";

  const SDL_Point scrolled = offset();
  view_.Blank();
  EXPECT_EQ(offset().x, scrolled.x) << "blanked, the picture stays where it was scrolled";
  EXPECT_EQ(offset().y, scrolled.y);
  const testing_support::TempFolder folder;
  // The file has the same size as the picture before it, so the old offset would still be in
  // range; it returns to 0 because the picture is new, not because it had to be limited.
  const auto file = folder.Write("фон.jpg", testing_support::EncodeJpeg(*PositionBitmap(1000, 700)));
  view_.LoadPictureFile({file, "фон.jpg"});
  EXPECT_EQ(offset().x, 0) << "a new picture shows from its top-left corner";
  EXPECT_EQ(offset().y, 0);
}

// 121 - 100 leaves 21 rows, and 21 / 2 rounds down to 10: ten rows above the picture and eleven
// below, with the picture on the panel's rows 10 to 109.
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

// Blank fills the picture at once and keeps its size, so a background colour set afterwards
// changes only the area around it. The 200x100 picture covers columns 300 to 499 and rows 250 to
// 349.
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

// The width doubles and the height halves, each on its own: control pixel (100, 25) comes from
// source pixel (50, 50).
TEST_F(ImageViewTest, APictureStretchesToItsOwnSize) {
  auto& picture = view_.Add<platform::Picture>();
  picture.SetStretch(true);
  picture.SetBounds(10, 20, 400, 100);
  picture.SetPicture(PositionBitmap(200, 200));
  const auto shot = Snapshot(form_);
  // Which source pixel a scaled pixel samples may be off by one.
  const auto samples = [&shot](int x, int y, int sourceX, int sourceY) {
    const uint32_t colour = PixelAt(shot.get(), x, y);
    // Undoes the position colour: red and green hold the low bytes of x and y, and the blue byte
    // holds the higher bits of x in its upper half and of y in its lower. 0x2C0A10 gives x = 44 +
    // 256 = 300 and y = 10.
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

// The size follows the picture when it is set, while the position given by SetBounds stays.
TEST_F(ImageViewTest, AnAutoSizedPictureTakesItsPicturesSize) {
  auto& picture = view_.Add<platform::Picture>();
  picture.SetBounds(304, 424, 177, 25);
  picture.SetAutoSize(true);
  picture.SetPicture(SolidBitmap(200, 40, 0));
  EXPECT_EQ(picture.Width(), 200);
  EXPECT_EQ(picture.Height(), 40);
  EXPECT_EQ(picture.Left(), 304);
}

// The three squares overlap in steps: (75, 75) lies in both pictures, and (95, 95) in both
// pictures and the panel. The pointer must find the same control that painting left on top.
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
  // Its right and bottom edges are INT_MIN + INT_MAX = -1, just short of the form. It was added
  // last and so lies above the green picture; an edge computed wrongly would cover the green or
  // catch the pointer.
  auto& before = view_.Add<platform::Picture>();
  before.SetBounds(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  before.SetPicture(SolidBitmap(2, 2, 0xFF0000));
  EXPECT_EQ(PixelAt(Snapshot(form_).get(), 10, 10), 0x00FF00u);
  EXPECT_EQ(form_.ControlAt(10, 10), &far);
}

// A child's place counts from its parent, so the picture starts at form row 479 + 10 = 489. Only
// the panel is hidden, yet the picture stops painting, no longer takes the pointer and reports
// that it is not showing.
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

// The picture spans form columns 90 to 189 and rows 140 to 239, but the panel ends at 149 both
// ways, so only columns 100 to 149 of rows 140 to 149 may turn red. The two blue points lie inside
// the picture and outside the panel.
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
