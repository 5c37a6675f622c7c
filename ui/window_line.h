#pragma once

#include <chrono>
#include <string>

#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/desktop/one_shot_timer.h"

namespace ui {

// A short line at the bottom of a window that tells what a key just did (a
// screenshot saved, the sound muted) and goes by itself after a while.
class WindowLine {
 public:
  // Made hidden on `form`, above everything already on it.
  explicit WindowLine(platform::Form& form);

  // Shows `text1251` for the whole time anew.
  void Show(std::string text1251);
  void Hide() { panel_.SetVisible(false); }
  bool Shown() const { return panel_.Visible(); }
  const platform::Label& Text() const { return line_; }
  void SetTime(std::chrono::milliseconds time) { time_ = time; }

 private:
  platform::Form& form_;
  platform::Panel& panel_;
  platform::Label& line_;
  platform::OneShotTimer hide_;
  std::chrono::milliseconds time_{2000};
};

}  // namespace ui
