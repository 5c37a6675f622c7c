/*
 * Keeps a scrollable list of text lines with at most one selected. Presses on a row, keys and
 * typed characters go through SelectByUser, which selects by SetItemIndex and then calls OnChange;
 * the wheel and the bar go to ScrollTo and leave the selection alone. Painting, hit testing and
 * the bar's position all follow topIndex_, the first row drawn. The bar is placed anew when the
 * items or the bounds change, since both decide whether it is needed.
 */
#include "platform/controls/list_box.h"

#include <SDL.h>

#include <algorithm>

#include "platform/controls/edges.h"
#include "platform/fonts/caption.h"
#include "platform/raster/painter.h"
#include "platform/text/letter_case.h"

namespace platform {

void ListBox::SetBounds(int left, int top, int width, int height) {
  Control::SetBounds(left, top, width, height);
  PlaceBar();
}

void ListBox::SetItems(std::vector<std::string> items1251) {
  items_ = std::move(items1251);
  // Both indexes refer to the old items, and topIndex_ must be reset before PlaceBar copies it to
  // the bar.
  itemIndex_ = -1;
  topIndex_ = 0;
  PlaceBar();
  Invalidate();
}

void ListBox::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) return;
  itemIndex_ = index;
  if (index >= 0 && index < topIndex_) ScrollTo(index);
  // Scrolls just far enough to make the item the last whole row: with 5 rows from 0, item 7 gives
  // top 3, showing 3 to 7. An index of -1 meets neither condition.
  if (index >= topIndex_ + VisibleRows()) ScrollTo(index - VisibleRows() + 1);
  Invalidate();
}

void ListBox::SetFont(const Font& font) {
  font_ = font;
  Invalidate();
}

// Counts whole rows only: a height of 70 leaves 66 inside the border, which is 5 rows and a spare
// pixel. It is at least 1 however low the list.
int ListBox::VisibleRows() const { return std::max(1, (Height() - 2 * kBorder) / kItemHeight); }

SDL_Rect ListBox::RowsArea() const {
  const SDL_Rect inside = Inset({0, 0, Width(), Height()}, kBorder);
  return {inside.x, inside.y, std::max(0, inside.w - (bar_.Shown() ? ScrollBar::kThickness : 0)), inside.h};
}

// An item scrolled out of view still gets a rectangle, outside the rows: with topIndex_ 3, item 1
// starts 26 pixels above them.
SDL_Rect ListBox::ItemRect(int index) const {
  const SDL_Rect rows = RowsArea();
  return {rows.x, rows.y + (index - topIndex_) * kItemHeight, rows.w, kItemHeight};
}

// As on the games' platform, the bar shows only while the items do not fit.
void ListBox::PlaceBar() {
  const bool needed = static_cast<int>(items_.size()) > VisibleRows();
  const SDL_Rect inside = Inset({0, 0, Width(), Height()}, kBorder);
  bar_.Place(needed ? SDL_Rect{inside.x + inside.w - ScrollBar::kThickness, inside.y, ScrollBar::kThickness, inside.h}
                    : SDL_Rect{});
  bar_.SetRange(static_cast<int>(items_.size()), VisibleRows(), 1);
  bar_.SetPosition(topIndex_);
}

void ListBox::ScrollTo(int top) {
  // The furthest top that leaves no blank rows: 20 items in 5 rows give 15, and a list that fits
  // gives 0. Callers may therefore pass any value.
  const int last = std::max(0, static_cast<int>(items_.size()) - VisibleRows());
  topIndex_ = std::clamp(top, 0, last);
  bar_.SetPosition(topIndex_);
  Invalidate();
}

void ListBox::SelectByUser(int index, bool evenIfSelected) {
  // An empty list would make the upper bound below -1, less than the lower one, which std::clamp
  // does not allow.
  if (items_.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(items_.size()) - 1);
  if (index == itemIndex_ && !evenIfSelected) return;
  // Selects first, so that the handler already finds the new ItemIndex.
  SetItemIndex(index);
  if (OnChange) OnChange(*this);
}

void ListBox::HandleMouseDown(int x, int y, MouseButton button) {
  // Forgets an earlier press on the bar, or dragging from a row would still move it.
  barPressed_ = false;
  if (button != MouseButton::Left) return;
  if (bar_.Contains({x, y})) {
    barPressed_ = true;
    if (bar_.Press({x, y})) ScrollTo(bar_.Position());
    return;
  }
  const SDL_Rect rows = RowsArea();
  // Without the first test, a press on the top border would pick the top row, as -1 / 13 rounds to
  // 0.
  if (y < rows.y || y >= rows.y + rows.h) return;
  const int index = topIndex_ + (y - rows.y) / kItemHeight;
  if (index < static_cast<int>(items_.size())) SelectByUser(index, true);
}

void ListBox::HandleMouseDrag(int x, int y) {
  if (barPressed_ && bar_.Drag({x, y})) ScrollTo(bar_.Position());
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
      // A page keeps one line in common: with 5 rows, item 10 goes to 6.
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

// The next line after the selected one, round from the first again, whose
// first character is the one typed, letter case aside.
void ListBox::HandleCharacter(char c1251) {
  const int count = static_cast<int>(items_.size());
  const char wanted = LowerCase1251(c1251);
  // Starting at step 1 tries the selected line last, and with nothing selected begins at item 0.
  // An empty list never reaches the division by count.
  for (int step = 1; step <= count; ++step) {
    const int index = (itemIndex_ + step) % count;
    const std::string& item = items_[static_cast<size_t>(index)];
    if (!item.empty() && LowerCase1251(item.front()) == wanted) {
      SelectByUser(index);
      return;
    }
  }
}

void ListBox::Paint(Painter& painter, int x, int y) {
  const SDL_Rect inside = PaintSunkenBorder(painter, {x, y, Width(), Height()});
  painter.Fill(inside, ToRgb(kClWindow));
  bar_.Paint(painter, x, y);
  const SDL_Rect rows = RowsArea();
  painter.PushClip({x + rows.x, y + rows.y, rows.w, rows.h});
  TTF_Font* font = OpenFont(font_);
  // One row more than fits whole, so that a partly visible last row is drawn too; the clip cuts it
  // at the border.
  const int end = std::min(static_cast<int>(items_.size()), topIndex_ + VisibleRows() + 1);
  for (int i = topIndex_; i < end; ++i) {
    const SDL_Rect row = ItemRect(i);
    // Also part of the key of the row's kept drawing, since the selected and plain texts differ in
    // colour.
    const bool selected = i == itemIndex_;
    if (selected) painter.Fill({x + row.x, y + row.y, row.w, row.h}, ToRgb(kClHighlight));
    const Colour colour = selected ? kClHighlightText : kClWindowText;
    // Each row's drawing is kept while the list is unchanged.
    painter.DrawSurface(
        this, i * 2 + (selected ? 1 : 0), Version(),
        [&] { return RenderCaption(font, LayOutCaption(font, ShownAsWritten(items_[i])), colour); }, x + row.x + 2,
        y + row.y);
  }
  painter.PopClip();
}

}  // namespace platform
