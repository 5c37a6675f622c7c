#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/game_session.h"
#include "engine/game_views.h"
#include "platform/controls/form.h"
#include "platform/controls/image_view.h"
#include "platform/controls/label.h"
#include "platform/controls/picture.h"
#include "platform/files/host_file.h"
#include "sound/sound_board.h"
#include "ui/saves_panel.h"
#include "ui/screenshots.h"
#include "ui/settings_panel.h"
#include "ui/window_line.h"

namespace ui {

// The game menu window, the program's main window: closing it ends the
// program. Its buttons are pictures with invisible click areas laid over
// them; the game's author may replace each picture by a file in "меню".
// The menu's and the dialogue's sound slots belong to it.
class TForm2 : public platform::Form, public engine::MenuView {
 public:
  TForm2(engine::GameSession& session, sound::SoundBoard& sounds, SettingsDoor& settings);

  // The creation steps: the variables emptied, the settings applied, the
  // menu's pictures read and centred, the window sized.
  void FormCreate();
  // The menu activation check, each time the window becomes active.
  void FormActivate() { session_.MenuActivated(); }
  // Escape acts as Continue while Continue is shown. Down and Tab move a
  // mark to the next button shown, Up and Shift+Tab to the previous one,
  // with the hover sound, and Return presses the marked one. F2 shows the
  // settings, M mutes and unmutes, F12 saves a screenshot.
  void FormKeyDown(int key, bool shift = false);
  // The window manager asks to close the window: it acts as Exit.
  void FormCloseQuery() { Label4Click(); }

  void Label1Click() { session_.NewGame(); }
  void Label2Click() { session_.Save(); }
  void Label3Click() { session_.Load(); }
  void Label4Click() { session_.Exit(); }
  void Label6Click() { session_.Continue(); }
  // The pointer enters a button or the score: the hover sound.
  void LMouseEnter() { session_.MenuHovered(); }

  // What the game session does to the window.
  void ApplySettings(const engine::Settings& settings) override;
  void ShowScore(const std::string& text) override { Label5.SetCaption(text); }
  bool MenuShown() const override { return IsShown(); }
  // Shown in the middle of the screen the first time, where it was after.
  void ShowMenu() override;
  void HideMenu() override { Hide(); }
  void ShowContinue(bool shown) override;
  void CloseMenu() override { Close(); }
  void StopMenuSound(engine::MenuSound kind) override;
  void StopDialogSound(engine::DialogSound kind) override;
  void PlayMenuMusic(const platform::HostFile& file) override { sounds_.PlayMenuMusic(file); }
  void PlayMenuHover(const platform::HostFile& file) override { sounds_.PlayMenuHover(file); }
  void PlayMenuClick(const platform::HostFile& file) override { sounds_.PlayMenuClick(file); }
  void PlayDialogHover(const platform::HostFile& file) override { sounds_.PlayDialogHover(file); }
  void PlayDialogClick(const platform::HostFile& file) override { sounds_.PlayDialogClick(file); }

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
  platform::Label& marker;  // beside the button the keys marked
  Screenshots& Shots() { return shots_; }

  const SavesPanel& Saves() const { return saves_; }
  const SettingsPanel& SettingsShown() const { return settings_; }
  const WindowLine& Line() const { return line_; }

 private:
  void LoadButtonPictures();
  // The buttons from the top of the window down: click area, picture.
  std::array<std::pair<platform::Label*, platform::Picture*>, 5> ButtonsDown();
  void MoveMark(int step);
  void PressMarked();
  std::optional<size_t> marked_;

  engine::GameSession& session_;
  sound::SoundBoard& sounds_;
  SavesPanel saves_;
  SettingsPanel settings_;
  WindowLine line_;
  Screenshots shots_;
};

}  // namespace ui
