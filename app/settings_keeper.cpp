/*
 * Applies settings changes to the running program and records them in the file. Two sets are held:
 * now_ is in force for this run, and kept_ is what gets written. Changes arrive through Change or
 * from the stage's display callback, and both pass through Keep, which copies just the differing
 * fields into kept_.
 */
#include "app/settings_keeper.h"

#include <utility>

#include "app/settings_file.h"
#include "platform/desktop/stage.h"
#include "platform/pictures/picture_cache.h"

namespace app {
namespace {

// Each of what changed from `before` to `after` takes its place in `into`.
template <typename Value>
void Take(Value& into, const Value& before, const Value& after) {
  // With a kept scale of 1 and 2 from the command line, muting leaves the scale at 2 before and
  // after, so 1 stays kept.
  if (!(before == after)) into = after;
}

}  // namespace

SettingsKeeper::SettingsKeeper(std::filesystem::path file, const ui::PlayerSettings& kept,
                               const ui::PlayerSettings& now)
    : file_(std::move(file)), kept_(kept), now_(now) {}

SettingsKeeper::~SettingsKeeper() {
  // The callback holds this object's address, so it must be unhooked first.
  if (showing_) platform::OnDisplayChosen(nullptr);
}

void SettingsKeeper::ShowDisplay() {
  platform::ChooseDisplay(now_.display);
  showing_ = true;
  platform::OnDisplayChosen([this](const platform::DisplayChoice& choice) {
    ui::PlayerSettings after = now_;
    after.display = choice;
    Keep(now_, after);
    now_ = after;
  });
}

ui::PlayerSettings SettingsKeeper::Current() const {
  ui::PlayerSettings current = now_;
  current.display = platform::StageChoice();
  return current;
}

void SettingsKeeper::Change(const ui::PlayerSettings& settings) {
  // Taken before now_ is overwritten, because Current reads from it.
  const ui::PlayerSettings before = Current();
  now_ = settings;
  if (!(settings.display == before.display)) platform::ChooseDisplay(settings.display);
  if (audio_ && !(settings.volumes == before.volumes)) audio_->SetVolumes(settings.volumes);
  // The pictures decoded ahead take the new bound with the next game.
  if (settings.pictureCacheMiB != before.pictureCacheMiB) {
    platform::Pictures().SetByteBound(settings.PictureCacheBytes());
  }
  Keep(before, settings);
}

// Null detaches: Player does so on destruction, since this keeper can outlive the audio output.
void SettingsKeeper::Attach(sound::AudioOutput* audio) {
  audio_ = audio;
  if (audio_) audio_->SetVolumes(now_.volumes);
}

void SettingsKeeper::Keep(const ui::PlayerSettings& before, const ui::PlayerSettings& after) {
  Take(kept_.display.fullScreen, before.display.fullScreen, after.display.fullScreen);
  Take(kept_.display.scale, before.display.scale, after.display.scale);
  Take(kept_.volumes.music, before.volumes.music, after.volumes.music);
  Take(kept_.volumes.sounds, before.volumes.sounds, after.volumes.sounds);
  Take(kept_.volumes.muted, before.volumes.muted, after.volumes.muted);
  Take(kept_.pictureCacheMiB, before.pictureCacheMiB, after.pictureCacheMiB);
  // Writes kept_, not `after`, so command-line values stay out of the file.
  if (!file_.empty() && before != after) WriteSettings(file_, kept_);
}

}  // namespace app
