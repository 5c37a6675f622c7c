#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/frame_list.h"
#include "engine/frame_record.h"
#include "engine/game_files.h"
#include "engine/game_state.h"
#include "engine/game_views.h"
#include "engine/random_list.h"
#include "engine/save_slots.h"
#include "engine/step_history.h"
#include "engine/variables.h"

namespace engine {

class DecodeAhead;

// Hears each presentation of a frame: as it begins, every name it looks up
// (before looking it up), and once it has ended, whole or not.
class PresentationListener : public LookupListener {
 public:
  virtual void PresentationBegins() = 0;
  virtual void PresentationEnded() = 0;

 protected:
  ~PresentationListener() = default;
};

// The game being played: its files, the state of play, the frame list and
// the current frame, and every rule of what an event does. The windows (or a
// headless view) show it and hand it their events; a window's handler is a
// one-line door into one of these methods.
class GameSession {
 public:
  GameSession(GameFiles& files, char decimalSeparator);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  void AttachMenu(MenuView& menu) { menu_ = &menu; }
  void AttachPlayer(PlayerView& player) { player_ = &player; }
  MenuView& Menu() { return *menu_; }
  PlayerView& Player() { return *player_; }

  // The creation steps of the two windows, and the menu music that follows.
  void MenuCreate();
  void PlayerCreate();
  void StartMenuMusic();

  // Presents the current frame (see the steps in frame_presenter.cpp).
  void ShowFrame(ShowMode mode);

  // The player window's events. Each transition goes by the jump rule: the
  // fixed target, else a random list of the frame folder, else the event's
  // own fallback.
  void AnswerClick(int answer);
  void MessageClick();
  void ObjectMouseDown(ObjectKind kind, int number);
  // Debug mode: a line of the frame list was chosen.
  void FrameLineChosen(int index);
  void Escape();
  void AnswerHovered();
  // Back to the frame shown before the one on screen, presented again from
  // the state it was first presented from: its variables, score and scene
  // objects as they were, the frame a random list drew to still the same,
  // the music that sounded on it then from the beginning, or silence. A
  // frame that fails now is dropped from the steps. Nothing at the first
  // frame shown, nor while the player window is hidden.
  void GoBack();
  // The frame on screen presented again from the state it was entered with,
  // its files read anew (their author changed them), as going back to it
  // and on again would: its variables, score and scene objects as they were
  // then, and no new step (it becomes one when it had failed before). The
  // music that plays goes on when the frame starts that same file again,
  // unless `musicChanged`. Nothing while the player window is hidden.
  void PresentAsEdited(bool musicChanged);
  // The frame list read again as at start (its author changed it); the
  // current frame keeps its index while the list still has that line.
  void ReadFrameListAgain();

  // Whether the event would move the game on, by the same jump rule: a fixed
  // target, else a random list of the frame folder (even an empty one, whose
  // reading fails), else, for the message alone, a next frame.
  bool AnswerLeadsOn(int answer);
  bool MessageLeadsOn();
  bool ObjectLeadsOn(ObjectKind kind, int number);

  // The menu's events.
  void NewGame();
  void Save();
  void Load();
  void Exit();
  void Continue();
  void MenuHovered();
  void MenuActivated();

  // The player's own saves. F5 writes the game as it stands to a new slot
  // (nothing before the first frame); a slot loads as Load loads the game's
  // save, with the same steps, refusals and messages; F9 loads the newest
  // slot. The game's own Save and Load keep to its one save.
  std::optional<SaveSlot> SaveToSlot();
  void LoadFrom(const platform::HostFile& file);
  void LoadNewestSlot();
  // The automatic save of the game as it stands, when it is left (Escape,
  // Exit, a window's close) and now and then while it is played: handed to
  // `autoSave`, which writes it off the click's way; none before the first
  // frame, nor when no one writes it (the authors' tools, the tests).
  struct AutoSave {
    std::filesystem::path gameFolder;
    int32_t frameIndex = -1;
    GameState state;
  };
  void SaveAutomatically();
  std::function<void(AutoSave)> autoSave;

  // The current frame becomes `index` (refused as the frame list refuses it),
  // and the frame list on screen shows it.
  void SelectFrame(int index);

  // The frame music slot, kept track of: the music that sounds, by the
  // game's name for it (1251), empty while the slot is silent. The game
  // state's music path outlives Escape and New game; this does not.
  void StopFrameMusic();
  void PlayFrameMusic(const std::string& path1251, const platform::HostFile& file);

  GameFiles& files;
  GameState state;
  Variables variables;
  FrameList frames;
  FrameRecord record;
  // The frames shown since New game or Load, which going back returns over.
  StepHistory steps;
  DrawNumber draw = DrawFromClock;
  // Decodes the pictures of the frames to come while the user reads; none
  // when not set.
  DecodeAhead* ahead = nullptr;
  // The message box; the windows show it, a headless session records it.
  std::function<void(const std::string& text1251)> showMessage;
  // Hears every presentation; none when not set.
  PresentationListener* presentations = nullptr;

 private:
  // The jump rule; false when there was neither a target nor a list.
  bool Jump(int32_t fixedTarget, const std::string& randomList);
  platform::HostFile RandomListFile(const std::string& randomList);
  void JumpDone(Place clickSound);
  // The frame on screen shown again (Continue) as no new step; a failure
  // leaves no step on screen either.
  void PresentWithoutStep(ShowMode mode);
  void Message(const std::string& text1251);
  // False, with the message, when the frame list is missing or empty.
  bool ReadFrameList();

  // The presentation on screen, whole or not, and where it started from.
  struct OnScreen {
    Step step;
    bool isStep = false;  // it was shown whole and is the last of `steps`
  };
  std::optional<OnScreen> onScreen_;

  std::string frameMusic_;
  MenuView* menu_ = nullptr;
  PlayerView* player_ = nullptr;
};

}  // namespace engine
