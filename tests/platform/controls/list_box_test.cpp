#include "platform/controls/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pixels.h"
#include "platform/controls/form.h"
#include "temp_folder.h"

namespace {

using platform::ListBox;
using platform::ScrollBar;
using testing_support::W;

class ListBoxTest : public testing::Test {
 protected:
  ListBoxTest() : form_("test") {
    form_.SetBounds(0, 0, 200, 200);
    list_.SetBounds(0, 0, 113, 5 * ListBox::kItemHeight + 2 * ListBox::kBorder);
    std::vector<std::string> items;
    items.reserve(20);
    for (int i = 0; i < 20; ++i) items.push_back("frame " + std::to_string(i));
    list_.SetItems(items);
    list_.OnChange = [this](ListBox& list) { changes_.push_back(list.ItemIndex()); };
  }
  platform::Form form_;
  // A point on the line of the item shown `row`th from the top.
  int RowY(int row) const { return list_.ItemRect(list_.TopIndex() + row).y + 3; }
  ListBox& list_ = form_.Add<ListBox>();
  std::vector<int> changes_;
};

TEST_F(ListBoxTest, TheUserSelectsByMouseAndKeyboard) {
  form_.MouseDown(10, RowY(2), platform::MouseButton::Left);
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
  const int y = RowY(2);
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
  form_.MouseDown(10, RowY(1), platform::MouseButton::Left);
  EXPECT_EQ(changes_, (std::vector<int>{1}));
}

TEST_F(ListBoxTest, TheSelectedRowIsHighlighted) {
  list_.SetItemIndex(1);
  const auto shot = testing_support::Snapshot(form_);
  EXPECT_EQ(testing_support::PixelAt(shot.get(), 90, RowY(1)), 0x3399FFu);
  EXPECT_EQ(testing_support::PixelAt(shot.get(), 90, RowY(0)), 0xFFFFFFu);
}

// A letter typed jumps to the next line that starts with it, round from
// the first again, letter case aside, Cyrillic as Latin; the move is the
// user's, as a key's.
TEST(ListBoxTypeAhead, ALetterJumpsToTheNextLineStartingWithIt) {
  platform::Form form("test");
  form.SetBounds(0, 0, 200, 200);
  auto& list = form.Add<ListBox>();
  list.SetBounds(0, 0, 113, 100);
  list.SetItems({"", W(u8"Начало"), W(u8"лес"), W(u8"Лодка"), "Boat", W(u8"ёлка"), W(u8"Ёж"), "\tLead", "brig"});
  std::vector<int> changes;
  list.OnChange = [&changes](ListBox& changed) { changes.push_back(changed.ItemIndex()); };
  form.SetFocus(&list);
  struct Case {
    std::u8string_view typed;
    int selected;
  };
  const Case cases[] = {
      {u8"л", 2}, {u8"Л", 3}, {u8"л", 2}, {u8"b", 4}, {u8"B", 8}, {u8"b", 4},
      {u8"Ё", 5}, {u8"ё", 6}, {u8"н", 1}, {u8"z", 1}, {u8"Н", 1},
  };
  std::vector<int> expectedChanges;
  for (const Case& c : cases) {
    form.TextTyped(std::string(c.typed.begin(), c.typed.end()));
    EXPECT_EQ(list.ItemIndex(), c.selected) << W(c.typed);
    if (expectedChanges.empty() || expectedChanges.back() != c.selected) expectedChanges.push_back(c.selected);
  }
  EXPECT_EQ(changes, expectedChanges) << "a letter that leaves the line where it is raises nothing";
  list.SetItems({});
  form.TextTyped("a");
  EXPECT_EQ(list.ItemIndex(), -1);
}

// A list whose lines do not fit has a vertical bar inside its border: its
// arrows scroll by a line, its track by a page, its thumb follows a drag,
// and none of them selects; a list whose lines fit has none.
TEST_F(ListBoxTest, TheBarScrollsALongListAndAShortOneHasNone) {
  const ScrollBar& bar = list_.VerticalBar();
  ASSERT_TRUE(bar.Shown());
  const SDL_Rect area = bar.Area();
  EXPECT_EQ(area.x + area.w, 113 - ListBox::kBorder);
  EXPECT_EQ(area.y, ListBox::kBorder);
  const int middle = area.x + area.w / 2;
  const auto press = [&](int y) { form_.MouseDown(middle, y, platform::MouseButton::Left); };
  press(area.y + area.h - 3);  // the down arrow
  EXPECT_EQ(list_.TopIndex(), 1);
  press(area.y + area.h - 20);  // the track below the thumb
  EXPECT_EQ(list_.TopIndex(), 6);
  press(area.y + 3);  // the up arrow
  EXPECT_EQ(list_.TopIndex(), 5);
  press(area.y + ScrollBar::kThickness + 1);  // the track above the thumb
  EXPECT_EQ(list_.TopIndex(), 0);
  press(area.y + ScrollBar::kThickness + 2);  // the thumb, dragged to the end
  form_.MouseMove(middle, 500);
  EXPECT_EQ(list_.TopIndex(), 15);
  form_.MouseUp(middle, 500, platform::MouseButton::Left);
  EXPECT_TRUE(changes_.empty()) << "the bar selects nothing";
  const auto shot = testing_support::Snapshot(form_);
  EXPECT_EQ(testing_support::PixelAt(shot.get(), middle - 1, area.y + 7), 0x000000u) << "the up arrow";

  list_.SetItems({"one", "two"});
  EXPECT_FALSE(list_.VerticalBar().Shown());
  form_.MouseDown(105, RowY(1), platform::MouseButton::Left);
  EXPECT_EQ(changes_, (std::vector<int>{1})) << "the line's full width selects";
}

// The sunken border of the games' platform's lists, two pixels on each side.
TEST_F(ListBoxTest, TheListLiesInASunkenBorder) {
  list_.SetItems({"one"});
  const auto shot = testing_support::Snapshot(form_);
  const int bottom = list_.Height() - 1;
  struct Pixel {
    const char* what;
    int x, y;
    uint32_t colour;
  };
  const Pixel pixels[] = {
      {"outer top-left: the shadow", 0, 0, 0xA0A0A0},
      {"inner top-left: the dark shadow", 1, 1, 0x696969},
      {"outer bottom-right: the highlight", 112, bottom, 0xFFFFFF},
      {"inner bottom-right: the light", 111, bottom - 1, 0xE3E3E3},
      {"the list's own white", 90, RowY(0), 0xFFFFFF},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(testing_support::PixelAt(shot.get(), p.x, p.y), p.colour) << p.what;
}

}  // namespace
