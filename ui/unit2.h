#pragma once

#include <string>

#include "platform/controls/form.h"
#include "platform/controls/image_view.h"
#include "platform/controls/label.h"
#include "platform/files/host_file.h"
#include "ui/game.h"

namespace ui {

// The game menu window, the program's main window: closing it ends the
// program.
class TForm2 : public platform::Form {
 public:
  explicit TForm2(Game& game);

  // The creation steps: the variables emptied, the settings applied, the
  // menu's background read, the window sized.
  void FormCreate();
  // The menu activation check, each time the window becomes active.
  void FormActivate();

  // Shown in the middle of the screen the first time, where it was after.
  void ShowMenu();

  // Each starts a file in its own slot by the play rule.
  void PlayMenuMusic(const platform::HostFile& file);
  void PlayMenuHover(const platform::HostFile& file);
  void PlayMenuClick(const platform::HostFile& file);
  void PlayDialogHover(const platform::HostFile& file);
  void PlayDialogClick(const platform::HostFile& file);
  // 1: the menu hover slot, 2: the menu music slot, 3: the menu click slot.
  void StopMenuSound(int kind);
  // 1: the dialogue hover slot, 2: the dialogue click slot.
  void StopDialogSound(int kind);

  platform::ImageView& Image1;
  platform::Label& Label5;

 private:
  Game& game_;
  bool placed_ = false;
};

}  // namespace ui
