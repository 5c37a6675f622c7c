#include "ui/window_line.h"

#include <utility>

#include "ui/overlay_look.h"

namespace ui {
namespace {

constexpr int kMargin = 6;

// The line lies on a panel: a label is drawn under the windowed controls
// beside it, the pictures among them.
platform::Panel& AddPanel(platform::Form& form) {
  auto& panel = form.Add<platform::Panel>();
  panel.SetColour(kOverlayColour);
  panel.SetVisible(false);
  return panel;
}

platform::Label& AddLine(platform::Panel& panel) {
  auto& line = AddOverlayLine(panel, kOverlayTextColour, false, -12);
  line.SetLeft(kMargin);
  line.SetTop(2);
  return line;
}

}  // namespace

WindowLine::WindowLine(platform::Form& form)
    : form_(form), panel_(AddPanel(form)), line_(AddLine(panel_)), hide_([this] { Hide(); }) {}

void WindowLine::Show(std::string text1251) {
  line_.SetFitWidth(form_.Width() - 2 * kMargin);
  line_.SetCaption(std::move(text1251));
  const int height = line_.Height() + 4;
  panel_.SetBounds(0, form_.Height() - height, form_.Width(), height);
  panel_.SetVisible(true);
  hide_.Start(time_);
}

}  // namespace ui
