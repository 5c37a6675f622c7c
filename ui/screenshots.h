#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "ui/window_line.h"

namespace ui {

// F12 in a window: the window's picture, as drawn at its own size, goes to
// "kadry" in the user's pictures folder, and a line at the bottom of the
// window says where (or why it could not) for a while.
class Screenshots {
 public:
  // The line is the window's `line`. The name of `gameFolder` begins the
  // pictures' names.
  Screenshots(platform::Form& form, WindowLine& line, std::filesystem::path gameFolder);

  // Saves the picture, without the line of the one before, and shows the
  // line anew for its whole time.
  void Take();

  bool LineShown() const { return line_.Shown(); }
  const platform::Label& Line() const { return line_.Text(); }
  // How long the line shows.
  void SetLineTime(std::chrono::milliseconds time) { line_.SetTime(time); }

 private:
  // The line's text (1251) once the picture is saved, or has failed to be.
  std::string Save();

  platform::Form& form_;
  WindowLine& line_;
  std::filesystem::path gameFolder_;
};

}  // namespace ui
