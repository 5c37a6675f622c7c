#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/control.h"
#include "platform/fonts/font.h"

namespace platform {

// A list of text items, one selected. The user selects by mouse or with the
// arrow, Home, End and page keys, which raises OnChange; selecting from code
// does not. A press on the line already selected raises it too (an author
// presents a frame again after editing it); a key that leaves the selection
// where it is does not. The list scrolls with the wheel and to keep the selection shown.
class ListBox : public Control {
 public:
  static constexpr int kItemHeight = 13;

  ListBox() : Control(true) {}

  bool CanFocus() const override { return true; }
  bool TabStop() const override { return true; }

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items1251);
  int ItemIndex() const { return itemIndex_; }
  // -1 selects nothing; any other value outside the items is refused.
  void SetItemIndex(int index);
  int TopIndex() const { return topIndex_; }
  void SetFont(const Font& font);

  void HandleMouseDown(int x, int y, MouseButton button) override;
  void HandleKeyDown(int key) override;
  void HandleWheel(int steps) override;

  std::function<void(ListBox&)> OnChange;

 protected:
  void Paint(Painter& painter, int x, int y) override;

 private:
  int VisibleRows() const;
  void ScrollTo(int top);
  void SelectByUser(int index, bool evenIfSelected = false);

  std::vector<std::string> items_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
  Font font_;
};

}  // namespace platform
