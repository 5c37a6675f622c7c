#include "platform/controls/list_box.h"

#include <gtest/gtest.h>

#include "pixels.h"
#include "platform/controls/form.h"

namespace {

using platform::ListBox;

class ListBoxTest : public testing::Test {
 protected:
  ListBoxTest() : form_("test") {
    form_.SetBounds(0, 0, 200, 200);
    list_.SetBounds(0, 0, 113, 5 * ListBox::kItemHeight);
    std::vector<std::string> items;
    items.reserve(20);
    for (int i = 0; i < 20; ++i) items.push_back("frame " + std::to_string(i));
    list_.SetItems(items);
    list_.OnChange = [this](ListBox& list) { changes_.push_back(list.ItemIndex()); };
  }
  platform::Form form_;
  ListBox& list_ = form_.Add<ListBox>();
  std::vector<int> changes_;
};

TEST_F(ListBoxTest, TheUserSelectsByMouseAndKeyboard) {
  form_.MouseDown(10, 2 * ListBox::kItemHeight + 3, platform::MouseButton::Left);
  EXPECT_EQ(form_.Focused(), &list_);
  form_.KeyDown(platform::kKeyDown, false);
  form_.KeyDown(platform::kKeyUp, false);
  form_.KeyDown(platform::kKeyUp, false);
  form_.KeyDown(platform::kKeyEnd, false);
  form_.KeyDown(platform::kKeyDown, false);  // already last: no change
  form_.KeyDown(platform::kKeyHome, false);
  form_.KeyDown(platform::kKeyPageDown, false);
  EXPECT_EQ(changes_, (std::vector<int>{2, 3, 2, 1, 19, 0, 4}));
}

// An author presses the frame already shown to present it again; the second
// press of a double-click does not present it a second time.
TEST_F(ListBoxTest, APressOnTheSelectedLineRaisesItAgainButADoubleClickOnlyOnce) {
  const int y = 2 * ListBox::kItemHeight + 3;
  form_.MouseDown(10, y, platform::MouseButton::Left);
  form_.MouseDown(10, y, platform::MouseButton::Left);
  form_.MouseDown(10, y, platform::MouseButton::Left, true);
  form_.MouseDown(10, y, platform::MouseButton::Right);
  EXPECT_EQ(changes_, (std::vector<int>{2, 2}));
}

TEST_F(ListBoxTest, SelectingFromCodeRaisesNothingAndScrollsTheSelectionIntoView) {
  list_.SetItemIndex(12);
  EXPECT_TRUE(changes_.empty());
  EXPECT_EQ(list_.ItemIndex(), 12);
  EXPECT_EQ(list_.TopIndex(), 8);
  list_.SetItemIndex(3);
  EXPECT_EQ(list_.TopIndex(), 3);
  list_.SetItemIndex(20);
  EXPECT_EQ(list_.ItemIndex(), 3) << "no such item";
  list_.SetItemIndex(-1);
  EXPECT_EQ(list_.ItemIndex(), -1);
}

TEST_F(ListBoxTest, TheWheelScrollsWithinTheItems) {
  form_.MouseMove(10, 10);
  form_.MouseWheel(-2);
  EXPECT_EQ(list_.TopIndex(), 6);
  form_.MouseWheel(-10);
  EXPECT_EQ(list_.TopIndex(), 15);
  form_.MouseWheel(10);
  EXPECT_EQ(list_.TopIndex(), 0);
  form_.MouseDown(10, ListBox::kItemHeight + 1, platform::MouseButton::Left);
  EXPECT_EQ(changes_, (std::vector<int>{1}));
}

TEST_F(ListBoxTest, TheSelectedRowIsHighlighted) {
  list_.SetItemIndex(1);
  const auto shot = testing_support::Snapshot(form_);
  EXPECT_EQ(testing_support::PixelAt(shot.get(), 110, ListBox::kItemHeight + 1), 0x3399FFu);
  EXPECT_EQ(testing_support::PixelAt(shot.get(), 110, 1), 0xFFFFFFu);
}

}  // namespace
