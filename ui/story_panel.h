#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/controls/label.h"
#include "platform/controls/panel.h"

namespace ui {

// The story so far over the frame: a dark panel of the frame's size with the
// lines of the messages shown and the answers chosen, in the windows' font,
// the newest at the bottom. The wheel and the arrow keys scroll it; H,
// Escape, Backspace or a click close it.
class StoryPanel {
 public:
  // Made hidden on `form`, above everything already on it.
  explicit StoryPanel(platform::Control& form);

  // Shows the lines (1251) over `area`, scrolled to their end.
  void Show(std::vector<std::string> lines, const SDL_Rect& area);
  void Hide() { panel_.SetVisible(false); }
  // Shown again as it was, after a picture was taken without it.
  void Reveal() { panel_.SetVisible(true); }
  bool Shown() const { return panel_.Visible(); }
  // A key while shown: true when it was the panel's.
  bool KeyDown(int key);
  // Scrolls by `lines`; negative towards the beginning.
  void Scroll(int lines);
  // The first line shown, from 0.
  size_t FirstLine() const { return first_; }
  const platform::Label& Text() const { return text_; }

  // Characters of a line at the panel's usual width.
  static constexpr size_t kLineLength = 100;

 private:
  size_t VisibleLines() const;
  size_t LastFirstLine() const;
  void ShowLines();

  platform::Panel& panel_;
  platform::Label& title_;
  platform::Label& text_;
  std::vector<std::string> lines_;
  size_t first_ = 0;
  int lineHeight_ = 0;
};

}  // namespace ui
