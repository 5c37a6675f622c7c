#include "platform/controls/list_box.h"

#include <SDL.h>

#include <algorithm>

#include "platform/fonts/caption.h"
#include "platform/raster/painter.h"

namespace platform {
void ListBox::SetItems(std::vector<std::string> items1251) {
  items_ = std::move(items1251);
  itemIndex_ = -1;
  topIndex_ = 0;
  Invalidate();
}

void ListBox::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) return;
  itemIndex_ = index;
  if (index >= 0 && index < topIndex_) ScrollTo(index);
  if (index >= topIndex_ + VisibleRows()) ScrollTo(index - VisibleRows() + 1);
  Invalidate();
}

void ListBox::SetFont(const Font& font) {
  font_ = font;
  Invalidate();
}

int ListBox::VisibleRows() const { return std::max(1, Height() / kItemHeight); }

void ListBox::ScrollTo(int top) {
  const int last = std::max(0, static_cast<int>(items_.size()) - VisibleRows());
  topIndex_ = std::clamp(top, 0, last);
  Invalidate();
}

void ListBox::SelectByUser(int index, bool evenIfSelected) {
  if (items_.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(items_.size()) - 1);
  if (index == itemIndex_ && !evenIfSelected) return;
  SetItemIndex(index);
  if (OnChange) OnChange(*this);
}

void ListBox::HandleMouseDown(int /*x*/, int y, MouseButton button) {
  if (button != MouseButton::Left) return;
  const int index = topIndex_ + y / kItemHeight;
  if (index < static_cast<int>(items_.size())) SelectByUser(index, true);
}

void ListBox::HandleKeyDown(int key) {
  switch (key) {
    case kKeyUp:
      SelectByUser(itemIndex_ - 1);
      break;
    case kKeyDown:
      SelectByUser(itemIndex_ + 1);
      break;
    case kKeyHome:
      SelectByUser(0);
      break;
    case kKeyEnd:
      SelectByUser(static_cast<int>(items_.size()) - 1);
      break;
    case kKeyPageUp:
      SelectByUser(itemIndex_ - VisibleRows() + 1);
      break;
    case kKeyPageDown:
      SelectByUser(itemIndex_ + VisibleRows() - 1);
      break;
    default:
      break;
  }
}

void ListBox::HandleWheel(int steps) { ScrollTo(topIndex_ - 3 * steps); }

void ListBox::Paint(Painter& painter, int x, int y) {
  painter.Fill({x, y, Width(), Height()}, ToRgb(kClWindow));
  TTF_Font* font = OpenFont(font_);
  const int end = std::min(static_cast<int>(items_.size()), topIndex_ + VisibleRows() + 1);
  for (int i = topIndex_; i < end; ++i) {
    const int top = y + (i - topIndex_) * kItemHeight;
    const bool selected = i == itemIndex_;
    if (selected) painter.Fill({x, top, Width(), kItemHeight}, ToRgb(kClHighlight));
    const Colour colour = selected ? kClHighlightText : kClWindowText;
    // Each row's drawing is kept while the list is unchanged.
    painter.DrawSurface(
        this, i * 2 + (selected ? 1 : 0), Version(),
        [&] { return RenderCaption(font, LayOutCaption(font, ShownAsWritten(items_[i])), colour); }, x + 2, top);
  }
}

}  // namespace platform
