#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/desktop/one_shot_timer.h"

namespace ui {

// F12 in a window: the window's picture, as drawn at its own size, goes to
// "kadry" in the user's pictures folder, and a line at the bottom of the
// window says where (or why it could not) for a while.
class Screenshots {
 public:
  // The line is made hidden on `form`, above everything already on it. The
  // name of `gameFolder` begins the pictures' names.
  Screenshots(platform::Form& form, std::filesystem::path gameFolder);

  // Saves the picture, without the line of the one before, and shows the
  // line anew for its whole time.
  void Take();

  bool LineShown() const { return panel_.Visible(); }
  const platform::Label& Line() const { return line_; }
  // How long the line shows.
  void SetLineTime(std::chrono::milliseconds time) { lineTime_ = time; }

 private:
  // The line's text (1251) once the picture is saved, or has failed to be.
  std::string Save();
  void ShowLine(std::string text1251);
  void HideLine() { panel_.SetVisible(false); }

  platform::Form& form_;
  std::filesystem::path gameFolder_;
  platform::Panel& panel_;
  platform::Label& line_;
  platform::OneShotTimer hide_;
  std::chrono::milliseconds lineTime_{2000};
};

}  // namespace ui
