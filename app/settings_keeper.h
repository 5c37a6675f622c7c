#pragma once

#include <filesystem>

#include "sound/sound_slots.h"
#include "ui/player_settings.h"

namespace app {

// The user's settings while the program runs: applied to the display, the
// game's sound and the picture cache, and kept in the settings file as the
// user last changed them. What the command line asked for holds for this
// run; a setting is kept only once the user changes it.
class SettingsKeeper : public ui::SettingsDoor {
 public:
  // `file` empty: nothing is kept.
  SettingsKeeper(std::filesystem::path file, const ui::PlayerSettings& kept, const ui::PlayerSettings& now);
  ~SettingsKeeper() override;
  SettingsKeeper(const SettingsKeeper&) = delete;
  SettingsKeeper& operator=(const SettingsKeeper&) = delete;

  // The display shown as the settings say, and kept from now on when the
  // stage's keys change it.
  void ShowDisplay();

  // The display as the stage shows it.
  ui::PlayerSettings Current() const override;
  void Change(const ui::PlayerSettings& settings) override;

  // The sound of the game being played, which takes the volumes; none
  // between games.
  void Attach(sound::AudioOutput* audio);

 private:
  void Keep(const ui::PlayerSettings& before, const ui::PlayerSettings& after);

  std::filesystem::path file_;
  ui::PlayerSettings kept_;
  ui::PlayerSettings now_;
  sound::AudioOutput* audio_ = nullptr;
  bool showing_ = false;  // the stage's keys report to this keeper
};

}  // namespace app
