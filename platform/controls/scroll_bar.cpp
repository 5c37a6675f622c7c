/*
 * Keeps a scroll position and converts between it and pixels along the bar. Geometry is worked out
 * afresh from the area and range at each call, in one dimension, so both orientations share the
 * code; Across turns a stretch back into a rectangle. Press either moves the position or records a
 * grab, and Drag acts only while a grab is held.
 */
#include "platform/controls/scroll_bar.h"

#include <algorithm>
#include <cstdint>

#include "platform/controls/edges.h"
#include "platform/raster/painter.h"

namespace platform {

void ScrollBar::SetRange(int content, int page, int line) {
  content_ = std::max(0, content);
  page_ = std::max(0, page);
  line_ = std::max(1, line);
  // Clamps the old position to the new range. A change made here is not reported, so a caller that
  // needs it must compare Position().
  SetPosition(position_);
}

int ScrollBar::MaxPosition() const { return std::max(0, content_ - page_); }

bool ScrollBar::SetPosition(int position) {
  const int kept = std::clamp(position, 0, MaxPosition());
  if (kept == position_) return false;
  position_ = kept;
  return true;
}

ScrollBar::Span ScrollBar::Whole() const {
  return along_ == Along::Vertical ? Span{area_.y, area_.h} : Span{area_.x, area_.w};
}

// A bar too short for two whole arrows shares its length between them.
int ScrollBar::ArrowLength() const { return std::min(kThickness, Whole().length / 2); }

// A bar 232 long has 16 for each arrow and a track of 200; one 20 long has two arrows of 10 and no
// track.
ScrollBar::Span ScrollBar::Track() const {
  const Span whole = Whole();
  return {whole.start + ArrowLength(), whole.length - 2 * ArrowLength()};
}

ScrollBar::Span ScrollBar::Thumb() const {
  const Span track = Track();
  if (MaxPosition() == 0 || content_ == 0) return {track.start, 0};
  // With a track of 200, content 1000 and page 250 the thumb is 50 long; at position 375 of 750 it
  // starts 75 into the track. The product is 64-bit so that long content does not overflow it.
  const int length = std::max(kShortestThumb, static_cast<int>(int64_t{track.length} * page_ / content_));
  if (length > track.length) return {track.start, 0};
  const int64_t free = track.length - length;
  return {track.start + static_cast<int>(free * position_ / MaxPosition()), length};
}

bool ScrollBar::Press(SDL_Point at) {
  // Any new press drops the old grab, so moves after a press on an arrow or the track drag
  // nothing.
  grab_.reset();
  const int along = AlongOf(at);
  const Span track = Track();
  if (along < track.start) return SetPosition(position_ - line_);
  if (along >= track.End()) return SetPosition(position_ + line_);
  const Span thumb = Thumb();
  // Without a thumb there is no side to page towards.
  if (thumb.length == 0) return false;
  if (along < thumb.start) return SetPosition(position_ - page_);
  if (along >= thumb.End()) return SetPosition(position_ + page_);
  // Remembering where the thumb was taken keeps it from jumping to the pointer on the first move.
  grab_ = along - thumb.start;
  return false;
}

bool ScrollBar::Drag(SDL_Point at) {
  if (!grab_) return false;
  const Span track = Track();
  const int free = track.length - Thumb().length;
  // A thumb that fills the track has no room to move, and the division below needs `free` above 0.
  if (free <= 0) return false;
  const int start = std::clamp(AlongOf(at) - *grab_ - track.start, 0, free);
  // To the nearest position, so that the thumb reaches both ends.
  return SetPosition(static_cast<int>((int64_t{start} * MaxPosition() + free / 2) / free));
}

SDL_Rect ScrollBar::Across(Span span, int x, int y) const {
  return along_ == Along::Vertical ? SDL_Rect{x + area_.x, y + span.start, area_.w, span.length}
                                   : SDL_Rect{x + span.start, y + area_.y, span.length, area_.h};
}

void ScrollBar::Paint(Painter& painter, int x, int y) const {
  if (!Shown()) return;
  const Span whole = Whole();
  const Span track = Track();
  const SDL_Rect before = Across({whole.start, ArrowLength()}, x, y);
  const SDL_Rect after = Across({track.End(), ArrowLength()}, x, y);
  // The track is filled first, since the thumb is painted over it.
  painter.Fill(Across(track, x, y), ToRgb(kClScrollBar));
  for (const SDL_Rect& button : {before, after}) {
    painter.Fill(button, ToRgb(kClBtnFace));
    PaintRaisedEdge(painter, button);
  }
  PaintArrow(painter, before, false);
  PaintArrow(painter, after, true);
  const Span thumb = Thumb();
  if (thumb.length == 0) return;
  const SDL_Rect face = Across(thumb, x, y);
  painter.Fill(face, ToRgb(kClBtnFace));
  PaintRaisedEdge(painter, face);
}

// A solid triangle four pixels deep, seven wide at its base, pointing
// away from the bar's middle.
void ScrollBar::PaintArrow(Painter& painter, const SDL_Rect& button, bool towardsEnd) const {
  constexpr int kDepth = 4;
  const Rgb colour = ToRgb(kClBtnText);
  const int centreX = button.x + (button.w - 1) / 2;
  const int centreY = button.y + (button.h - 1) / 2;
  // Towards the end, the rows lie at +2, +1, 0 and -1 from the centre; towards the start, at -1,
  // 0, +1 and +2. Their widths are 1, 3, 5 and 7.
  for (int row = 0; row < kDepth; ++row) {
    // Row 0 is the tip; each row further from it is two pixels wider.
    const int step = towardsEnd ? kDepth / 2 - row : row - kDepth / 2 + 1;
    if (along_ == Along::Vertical) {
      painter.Fill({centreX - row, centreY + step, 2 * row + 1, 1}, colour);
    } else {
      painter.Fill({centreX + step, centreY - row, 1, 2 * row + 1}, colour);
    }
  }
}

}  // namespace platform
