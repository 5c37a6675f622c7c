#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_files.h"
#include "engine/game_session.h"
#include "engine/game_views.h"

namespace engine {

// Views that show nothing and write down what they were asked, one line a
// call: "background Кадры\Пристань\фон.jpg", "text message Привет",
// "play frame music …". The texts are 1251, as the game holds them.
class RecordingView : public PlayerView, public MenuView {
 public:
  // The pictures the player window would show are handed to `loadPictures`
  // when it is set (a caller that decodes them, so the session fails where
  // the window fails): the error of each file, null for one that loads.
  std::function<std::vector<std::exception_ptr>(const std::vector<platform::HostFile>& files)> loadPictures;
  std::vector<std::string> calls;
  // What the windows show now.
  std::vector<std::string> frameList;
  int selectedLine = -1;
  std::array<std::string, 6> texts;
  std::string score;
  bool dialoguePanelShown = true;  // the answers and the message lie on it
  bool playerShown = false;
  bool menuShown = false;
  bool continueShown = false;
  bool menuClosed = false;
  std::vector<SceneObject> objects;

  void OpenAudioDevice() override;
  void ApplySettings(const Settings& settings) override;
  void ShowFrameList(const std::vector<std::string>& names) override;
  void SelectFrameLine(int index) override;
  void ShowWorkingList(const std::vector<std::string>& lines) override;
  void SetDialogueColours(int32_t text, int32_t highlight) override;
  void LoadBackground(const platform::HostFile& file) override;
  void BlankBackground() override;
  void LoadDialoguePanel(const platform::HostFile& file) override;
  void SetDialoguePanelVisible(bool visible) override;
  void RepaintPictures() override;
  void SetText(FrameText text, const TextLayout& layout) override;
  void SetBackgroundTextColour(int32_t colour) override;
  void SetWindowColour(int32_t colour) override;
  void ShowScore(const std::string& text) override;
  void ReleaseObjects() override;
  void CreateObjects(const std::vector<SceneObject>& created) override;
  bool PlayerShown() const override { return playerShown; }
  void ShowPlayer() override;
  void HidePlayer() override;
  void ClosePlayer() override;
  void StopFrameMusic() override;
  void KeepFramePicture(const std::filesystem::path& picture) override;
  void StopFrameSound() override;
  void PlayFrameMusic(const platform::HostFile& file) override;
  void PlayFrameSound(const platform::HostFile& file) override;

  bool MenuShown() const override { return menuShown; }
  void ShowMenu() override;
  void HideMenu() override;
  void ShowContinue(bool shown) override;
  void CloseMenu() override;
  void StopMenuSound(MenuSound kind) override;
  void StopDialogSound(DialogSound kind) override;
  void PlayMenuMusic(const platform::HostFile& file) override;
  void PlayMenuHover(const platform::HostFile& file) override;
  void PlayMenuClick(const platform::HostFile& file) override;
  void PlayDialogHover(const platform::HostFile& file) override;
  void PlayDialogClick(const platform::HostFile& file) override;

 private:
  void Picture(const char* what, const platform::HostFile& file);
};

// A game played without any window, through the same session as the
// windows: started as the program starts, then driven by the events a user
// would make. An error that would reach the general error handler is kept in
// `messages` with the message boxes' texts, and play goes on, as the program
// goes on. Random lists draw from a generator of the given seed.
class HeadlessSession {
 public:
  explicit HeadlessSession(const std::filesystem::path& gameFolder, uint32_t seed = 1);

  // The program's start: the menu, the player window, the menu music.
  void Start();

  // One event of the user, as the windows hand it over; false when it ended
  // in an error (kept in `messages`).
  bool Do(const std::function<void(GameSession&)>& event);

  GameSession& Session() { return session_; }
  RecordingView view;
  std::vector<std::string> messages;

 private:
  GameFiles files_;
  GameSession session_;
};

}  // namespace engine
