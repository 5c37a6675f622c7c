#pragma once

#include <SDL_rect.h>

#include <optional>

namespace platform {

class Painter;

// One scroll bar as the games' platform drew it: an arrow button at each
// end, the track between them, and on it a thumb as long as the share of
// the content that the view shows, where that part lies. The control that
// has the bar places it, tells it the lengths and hands it the presses.
class ScrollBar {
 public:
  // The platform's width of a vertical bar (and height of a horizontal
  // one), and the shortest its thumb gets.
  static constexpr int kThickness = 16;
  static constexpr int kShortestThumb = 8;
  enum class Along { Horizontal, Vertical };

  explicit ScrollBar(Along along) : along_(along) {}

  // Where the bar lies in its control; an empty area: no bar.
  void Place(const SDL_Rect& area) { area_ = area; }
  const SDL_Rect& Area() const { return area_; }
  bool Shown() const { return area_.w > 0 && area_.h > 0; }
  bool Contains(SDL_Point at) const { return Shown() && SDL_PointInRect(&at, &area_); }
  // The content's length, the length of it the view shows and the step of
  // an arrow; the position is kept between 0 and content - page.
  void SetRange(int content, int page, int line);
  int Position() const { return position_; }
  // Whether the position changed.
  bool SetPosition(int position);

  // A press at `at` (the control's own coordinates) on the bar: an arrow
  // moves a step, the track a page towards the press, and the thumb is
  // taken to be dragged. Whether the position changed.
  bool Press(SDL_Point at);
  // The pointer moved, the button held since a press on the thumb: the
  // thumb follows the pointer. Whether the position changed.
  bool Drag(SDL_Point at);

  // Paints the bar of a control whose top-left corner is at (x, y).
  void Paint(Painter& painter, int x, int y) const;

 private:
  // A stretch along the bar, in the control's coordinates.
  struct Span {
    int start = 0;
    int length = 0;
    int End() const { return start + length; }
  };
  int AlongOf(SDL_Point at) const { return along_ == Along::Vertical ? at.y : at.x; }
  Span Whole() const;
  int ArrowLength() const;
  Span Track() const;
  // Empty when the content fits, or the track is too short for a thumb.
  Span Thumb() const;
  int MaxPosition() const;
  // The part of the bar that a stretch along it covers, moved by (x, y).
  SDL_Rect Across(Span span, int x, int y) const;
  void PaintArrow(Painter& painter, const SDL_Rect& button, bool towardsEnd) const;

  Along along_;
  SDL_Rect area_{0, 0, 0, 0};
  int content_ = 0;
  int page_ = 0;
  int line_ = 1;
  int position_ = 0;
  std::optional<int> grab_;  // how far into the thumb a drag took it
};

}  // namespace platform
