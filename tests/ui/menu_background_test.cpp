// The menu's background picture larger than the window: scroll bars for the
// directions in which it is larger than what the window shows of it, which
// alone scroll it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_fixture.h"
#include "pixels.h"

namespace {

using testing_support::GameTest;
using testing_support::Near;
using testing_support::PixelAt;
using testing_support::Snapshot;

// The picture's colours pass through a JPEG, which loses exactness, so they are compared with
// Near. The arrow and the track are drawn by the program and must match exactly.
constexpr uint32_t kBlue = 0x2040C0;
constexpr uint32_t kGreen = 0x20C040;  // the picture's last 20 columns
constexpr uint32_t kRed = 0xC04020;    // its last 20 rows
constexpr uint32_t kArrow = 0x000000;
constexpr uint32_t kTrack = 0xC8C8C8;

// A picture's size and the bars expected for it. The two flags are stated and not worked out from
// the size, so that the test doesn't repeat the rule it checks.
struct Size {
  int width;
  int height;
  bool horizontal;
  bool vertical;
};

class MenuBackgroundTest : public GameTest, public testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    const Size size = GetParam();
    auto picture = std::make_shared<platform::Bitmap>(size.width, size.height);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        // Green is chosen before red, so the corner where the two strips meet is green. Checks for
        // red must therefore keep away from the last 20 columns, and those for green may be made
        // at any row.
        picture->pixels[static_cast<size_t>(y) * size.width + x] =
            x >= size.width - 20 ? kGreen : (y >= size.height - 20 ? kRed : kBlue);
      }
    }
    folder_.Write("меню/фон.jpg", testing_support::EncodeJpeg(*picture));
    WriteText("Кадры.txt", u8"Кадр");
    Start();
  }
  void Drag(SDL_Point from, SDL_Point to) {
    Form2().MouseDown(from.x, from.y, platform::MouseButton::Left);
    Form2().MouseMove(to.x, to.y);
    Form2().MouseUp(to.x, to.y, platform::MouseButton::Left);
  }
};

TEST_P(MenuBackgroundTest, BarsWhereThePictureIsLargerAndADragScrollsIt) {
  const Size size = GetParam();
  const platform::ImageView& view = Form2().Image1;
  EXPECT_EQ(view.HorizontalBar().Shown(), size.horizontal);
  EXPECT_EQ(view.VerticalBar().Shown(), size.vertical);
  // What the window shows of the picture: the vertical bar takes 16 columns and the horizontal one
  // 16 rows. With both bars, 800 by 600 leaves 784 by 584.
  const int clientW = 800 - (size.vertical ? 16 : 0);
  const int clientH = 600 - (size.horizontal ? 16 : 0);
  auto shot = Snapshot(Form2());
  if (size.horizontal) {
    EXPECT_EQ(PixelAt(shot.get(), 7, 591), kArrow) << "the left arrow";
    EXPECT_EQ(PixelAt(shot.get(), clientW - 20, 591), kTrack) << "the track past the thumb";
  } else {
    EXPECT_TRUE(Near(PixelAt(shot.get(), 300, 591), kRed)) << "the picture's last rows";
  }
  if (size.vertical) {
    EXPECT_EQ(PixelAt(shot.get(), 791, 7), kArrow) << "the up arrow";
  } else {
    // In a picture 800 wide, column 791 lies in the last 20, which run from 780 to 799, so it is
    // green; in a wider one it would still be blue.
    EXPECT_TRUE(Near(PixelAt(shot.get(), 791, 300), size.width > 800 ? kBlue : kGreen)) << "the picture";
  }

  // The thumb of each bar dragged as far as it goes shows the picture's
  // far edge; the pointer dragged over the picture moves nothing.
  Drag({400, 300}, {100, 100});
  EXPECT_EQ(view.PictureOffset().x, 0);
  EXPECT_EQ(view.PictureOffset().y, 0);
  // The pointer goes well beyond the window's edge, so the thumb must stop at the end of its
  // track. Where a bar isn't shown, the same drag falls on the picture and must move nothing.
  Drag({300, 591}, {1200, 591});
  Drag({791, 300}, {791, 1200});
  shot = Snapshot(Form2());
  // The offset is zero or negative, as the picture moves left and up. For 1000 by 700 it ends at
  // 784 - 1000 = -216 and 584 - 700 = -116.
  EXPECT_EQ(view.PictureOffset().x, size.horizontal ? clientW - size.width : 0);
  EXPECT_EQ(view.PictureOffset().y, size.vertical ? clientH - size.height : 0);
  EXPECT_TRUE(Near(PixelAt(shot.get(), clientW - 1, 10), kGreen)) << "the picture's last column shows at the right";
  EXPECT_TRUE(Near(PixelAt(shot.get(), 10, clientH - 1), kRed)) << "and its last row below";
}

// 1000 by 600 is the case where one bar brings the other: the height fits the window exactly, but
// the horizontal bar leaves only 584 rows, so a vertical bar is needed for the last 16. 800 by 600
// fits exactly and has none.
INSTANTIATE_TEST_SUITE_P(Sizes, MenuBackgroundTest,
                         testing::Values(Size{1000, 700, true, true}, Size{1000, 600, true, true},
                                         Size{800, 600, false, false}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
