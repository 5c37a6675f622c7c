#pragma once

#include <string>

#include "platform/controls/form.h"
#include "platform/controls/image_view.h"
#include "platform/controls/label.h"
#include "platform/controls/picture.h"
#include "platform/files/host_file.h"
#include "ui/game.h"

namespace ui {

// The game menu window, the program's main window: closing it ends the
// program. Its buttons are pictures with invisible click areas laid over
// them; the game's author may replace each picture by a file in "меню".
class TForm2 : public platform::Form {
 public:
  explicit TForm2(Game& game);

  // The creation steps: the variables emptied, the settings applied, the
  // menu's pictures read and centred, the window sized.
  void FormCreate();
  // The menu activation check, each time the window becomes active.
  void FormActivate();
  // Escape acts as Continue while Continue is shown.
  void FormKeyDown(int key);
  // The window manager asks to close the window: it acts as Exit.
  void FormCloseQuery() { Label4Click(); }

  void Label1Click();  // New game
  void Label2Click();  // Save
  void Label3Click();  // Load
  void Label4Click();  // Exit
  void Label6Click();  // Continue
  // The pointer enters a button or the score: the hover sound.
  void LMouseEnter();

  // Shown in the middle of the screen the first time, where it was after.
  void ShowMenu();
  void ShowContinue(bool shown);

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

  // In the order of their creation: a later one lies above an earlier one.
  platform::ImageView& Image1;
  platform::Picture& Image2;  // New game
  platform::Picture& Image5;  // Save
  platform::Picture& Image3;  // Load
  platform::Picture& Image4;  // Exit
  platform::Label& Label1;
  platform::Label& Label2;
  platform::Label& Label3;
  platform::Label& Label4;
  platform::Label& Label5;    // the score
  platform::Picture& Image6;  // Continue
  platform::Label& Label6;

 private:
  void LoadButtonPictures();
  platform::HostFile ClickSound(engine::Place place);

  Game& game_;
  bool placed_ = false;
};

}  // namespace ui
