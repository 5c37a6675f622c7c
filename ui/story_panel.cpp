/*
 * Keeps the story as a list of lines and gives one label just the slice that fits the panel,
 * starting at first_. Show stores the lines and starts at the last page; the wheel and keys then
 * go through Scroll, which clamps first_ and rebuilds the caption. Hiding keeps the lines and
 * position, so the same view can be revealed again.
 */
#include "ui/story_panel.h"

#include <algorithm>

#include "platform/controls/control.h"
#include "platform/fonts/caption.h"
#include "platform/text/cp1251.h"
#include "ui/overlay_look.h"

namespace ui {
namespace {

constexpr int kMargin = 12;

platform::Label& AddLine(platform::Control& parent, platform::Colour colour, bool bold) {
  auto& label = AddOverlayLine(parent, colour, bold);
  label.SetLeft(kMargin);
  return label;
}

}  // namespace

StoryPanel::StoryPanel(platform::Control& form)
    : panel_(form.Add<platform::Panel>()),
      title_(AddLine(panel_, kOverlayTitleColour, true)),
      text_(AddLine(panel_, kOverlayTextColour, false)) {
  panel_.SetColour(kOverlayColour);
  panel_.SetVisible(false);
  title_.SetTop(kMargin / 2);
  title_.SetCaption(platform::Win1251(u8"История (H, Esc или щелчок – закрыть; колесо, стрелки – листать)"));
  // A one-letter caption measures the height of a line; at least 1, since VisibleLines divides by
  // it.
  text_.SetCaption("X");
  lineHeight_ = std::max(1, text_.Height());
  text_.SetTop(title_.Top() + title_.Height() + kMargin / 2);
  const auto close = [this](platform::Control&) { Hide(); };
  panel_.OnClick = title_.OnClick = text_.OnClick = close;
  panel_.OnWheel = [this](platform::Control&, int steps) { Scroll(-3 * steps); };
}

void StoryPanel::Show(std::vector<std::string> lines, const SDL_Rect& area) {
  lines_ = std::move(lines);
  panel_.SetBounds(area.x, area.y, area.w, area.h);
  text_.SetFitWidth(area.w - 2 * kMargin);
  // Needs the new lines and the panel's new height, so it follows both.
  first_ = LastFirstLine();
  ShowLines();
  panel_.SetVisible(true);
}

bool StoryPanel::KeyDown(int key) {
  if (!Shown()) return false;
  // A page keeps one line of the old view: 20 visible lines move it by 19, and a single visible
  // line still by 1.
  const int page = static_cast<int>(std::max<size_t>(VisibleLines(), 2) - 1);
  switch (key) {
    case 'H':
    case platform::kKeyEscape:
    case platform::kKeyBack:  // a game controller's B
      Hide();
      break;
    case platform::kKeyUp:
      Scroll(-1);
      break;
    case platform::kKeyDown:
      Scroll(1);
      break;
    case platform::kKeyPageUp:
      Scroll(-page);
      break;
    case platform::kKeyPageDown:
      Scroll(page);
      break;
    case platform::kKeyHome:
      Scroll(-static_cast<int>(lines_.size()));
      break;
    case platform::kKeyEnd:
      Scroll(static_cast<int>(lines_.size()));
      break;
    default:
      break;
  }
  // Unlisted keys are taken too, so they don't reach the game underneath.
  return true;
}

void StoryPanel::Scroll(int lines) {
  // Widened so that the sum can go below zero before the clamp.
  const auto moved = static_cast<long long>(first_) + lines;
  first_ = static_cast<size_t>(std::clamp<long long>(moved, 0, static_cast<long long>(LastFirstLine())));
  ShowLines();
}

size_t StoryPanel::VisibleLines() const {
  return static_cast<size_t>(std::max(1, (panel_.Height() - text_.Top() - kMargin / 2) / lineHeight_));
}

// The min keeps the unsigned difference from wrapping: with 20 visible, 50 lines give 30 and 5
// lines give 0.
size_t StoryPanel::LastFirstLine() const { return lines_.size() - std::min(lines_.size(), VisibleLines()); }

// Only the lines in view are laid out: a hundred frames' worth would make
// one tall drawing, nearly all of it hidden.
void StoryPanel::ShowLines() {
  std::string shown;
  const size_t end = std::min(lines_.size(), first_ + VisibleLines());
  for (size_t i = first_; i < end; ++i) {
    if (i > first_) shown += "\r\n";
    shown += platform::ShownAsWritten(lines_[i]);
  }
  text_.SetCaption(std::move(shown));
}

}  // namespace ui
