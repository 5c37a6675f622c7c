#pragma once

#include <array>
#include <string>

#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "ui/player_settings.h"
#include "ui/window_line.h"

namespace ui {

// The player's settings over the window (F2): mute, the music's and the
// other sounds' volumes, full screen or a window, the window's scale, and
// the memory for pictures. Up and Down mark a setting, Left and Right
// change it (a click on its arrows too), Return switches it or, for the
// scale, gives the window the size that suits the screen; Escape, F2 or
// Backspace closes.
class SettingsPanel {
 public:
  enum class Row { Mute, Music, Sounds, Screen, Scale, PictureCache };
  static constexpr size_t kRows = 6;

  // Made hidden on `form`, above everything already on it.
  SettingsPanel(platform::Control& form, SettingsDoor& settings);

  // Shows the settings as they stand, centred over a form of `width` by
  // `height`.
  void Show(int width, int height);
  void Hide() { panel_.SetVisible(false); }
  bool Shown() const { return panel_.Visible(); }
  // A key while shown: true when it was the panel's.
  bool KeyDown(int key);
  // M, in the panel or not: the sound off or on again, which `line` tells.
  void SwitchMute(WindowLine& line);

  Row Marked() const { return marked_; }
  // The value a row shows, for the tests.
  const platform::Label& Value(Row row) const { return *rows_[static_cast<size_t>(row)].value; }
  // The arrow left of a row's value (step -1) or right of it.
  const platform::Label& Arrow(Row row, int step) const {
    const Line& line = rows_[static_cast<size_t>(row)];
    return step < 0 ? *line.less : *line.more;
  }

 private:
  struct Line {
    platform::Panel* back = nullptr;
    platform::Label* name = nullptr;
    platform::Label* less = nullptr;
    platform::Label* value = nullptr;
    platform::Label* more = nullptr;
  };
  void Mark(Row row);
  // Left (-1) or Right (+1) on a row.
  void Step(Row row, int step);
  void Switch(Row row);
  void Bind();

  SettingsDoor& settings_;
  platform::Panel& panel_;
  platform::Label& title_;
  platform::Label& hint_;
  std::array<Line, kRows> rows_{};
  Row marked_ = Row::Mute;
};

}  // namespace ui
