#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include "app/auto_save.h"
#include "app/game_watch.h"
#include "app/settings_keeper.h"
#include "engine/decode_ahead.h"
#include "engine/game_files.h"
#include "engine/game_session.h"
#include "platform/errors/escaped_errors.h"
#include "sound/sound_board.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

namespace app {

constexpr size_t kPictureCacheBytes = size_t{ui::kDefaultPictureCacheMiB} << 20;

// The running program: the game session and both windows over it, made in
// the start-up order. The menu window comes first and is the main window,
// painted at once so that the user sees it while the rest is made; the
// player window follows, hidden; then the menu music starts.
class Player {
 public:
  // The game in `gameFolder`; debug mode shows the frame list to jump to any
  // frame. Decoded pictures are kept within `pictureCacheBytes`, those of the
  // frames to come decoded ahead within three quarters of it; 0 turns both
  // off. `menuShown` is called once the menu is on screen. The windows
  // change the user's `settings`; without them, settings of the run's own
  // that nothing keeps.
  Player(const std::filesystem::path& gameFolder, bool debug, sound::AudioOutput& audio,
         size_t pictureCacheBytes = kPictureCacheBytes, const std::function<void()>& menuShown = {},
         SettingsKeeper* settings = nullptr);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Watches the game's files from now on: a frame on screen whose files
  // change is presented again (see GameWatch). Why it cannot goes to `err`.
  void Watch(std::ostream& err) { watch_ = std::make_unique<GameWatch>(session_, err); }

  // Plays on from the save in `file`, as Load does from the game's save;
  // what fails is shown, and the menu stays.
  void Resume(const std::filesystem::path& file);
  // Handles events until the menu window closes.
  void Run();

  ui::TForm1& Form1() { return *form1_; }
  ui::TForm2& Form2() { return *form2_; }
  engine::GameSession& Session() { return session_; }

 private:
  platform::ErrorHandler previousErrorHandler_;
  std::unique_ptr<SettingsKeeper> ownSettings_;  // none when given
  SettingsKeeper& settings_;
  engine::GameFiles files_;
  std::unique_ptr<engine::DecodeAhead> ahead_;
  engine::GameSession session_;
  sound::SoundBoard sounds_;
  std::unique_ptr<ui::TForm2> form2_;
  std::unique_ptr<ui::TForm1> form1_;
  bool menuClosed_ = false;
  std::unique_ptr<GameWatch> watch_;  // none unless asked for
  // Made last and gone first: the last automatic save is written while the
  // session is still there.
  std::unique_ptr<AutoSaver> autoSaver_;
};

}  // namespace app
