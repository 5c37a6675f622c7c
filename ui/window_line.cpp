#include "ui/window_line.h"

#include <utility>

#include "platform/fonts/font.h"

namespace ui {
namespace {

constexpr int kMargin = 6;

// The line lies on a panel: a label is drawn under the windowed controls
// beside it, the pictures among them.
platform::Panel& AddPanel(platform::Form& form) {
  auto& panel = form.Add<platform::Panel>();
  panel.SetColour(0x302820);
  panel.SetVisible(false);
  return panel;
}

platform::Label& AddLine(platform::Panel& panel) {
  auto& line = panel.Add<platform::Label>();
  line.SetFont({.face = platform::kDefaultFace, .height = -12, .bold = false});
  line.SetFontColour(0xFFFFFF);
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
