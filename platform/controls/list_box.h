#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/control.h"
#include "platform/controls/scroll_bar.h"
#include "platform/fonts/font.h"

namespace platform {

// A list of text items, one selected, in a sunken border, with a vertical
// scroll bar while its items do not fit. The user selects by mouse, with the
// arrow, Home, End and page keys, or by typing a line's first letter, which
// raises OnChange; selecting from code does not. A press on the line already
// selected raises it too (an author presents a frame again after editing
// it); a key that leaves the selection where it is does not. The list
// scrolls with the wheel and the bar, and to keep the selection shown.
class ListBox : public Control {
 public:
  static constexpr int kItemHeight = 13;
  static constexpr int kBorder = 2;  // the sunken border, on every side

  ListBox() : Control(true) {}

  bool CanFocus() const override { return true; }
  bool TabStop() const override { return true; }

  void SetBounds(int left, int top, int width, int height) override;
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items1251);
  int ItemIndex() const { return itemIndex_; }
  // -1 selects nothing; any other value outside the items is refused.
  void SetItemIndex(int index);
  int TopIndex() const { return topIndex_; }
  void SetFont(const Font& font);
  // Where the item's line lies in the list, as it is scrolled now.
  SDL_Rect ItemRect(int index) const;
  const ScrollBar& VerticalBar() const { return bar_; }

  void HandleMouseDown(int x, int y, MouseButton button) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleKeyDown(int key) override;
  void HandleWheel(int steps) override;
  void HandleCharacter(char c1251) override;

  std::function<void(ListBox&)> OnChange;

 protected:
  void Paint(Painter& painter, int x, int y) override;

 private:
  // Inside the border, less the bar.
  SDL_Rect RowsArea() const;
  int VisibleRows() const;
  void PlaceBar();
  void ScrollTo(int top);
  void SelectByUser(int index, bool evenIfSelected = false);

  std::vector<std::string> items_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
  Font font_;
  ScrollBar bar_{ScrollBar::Along::Vertical};
  bool barPressed_ = false;
};

}  // namespace platform
