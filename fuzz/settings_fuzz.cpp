// The player's settings kept between runs (~/.config/kadry/settings.ini) as
// any bytes: what is taken from them are settings the player can apply, and
// kept again they read back the same.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings_file.h"
#include "fuzz_input.h"
#include "platform/desktop/stage.h"
#include "scratch_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ScratchFile scratch("settings");
  const std::filesystem::path& file = scratch.Path();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const ui::PlayerSettings settings = app::ReadSettings(file);
  const double scale = settings.display.scale.value_or(1.0);
  fuzz::Expect(scale >= platform::kSmallestScale && scale <= platform::kLargestScale,
               "the scale is one the player shows");
  for (const int volume : {settings.volumes.music, settings.volumes.sounds}) {
    fuzz::Expect(volume >= 0 && volume <= sound::kLoudest && volume % sound::kVolumeStep == 0, "a volume is on a step");
  }
  fuzz::Expect(settings.pictureCacheMiB >= 0 && settings.pictureCacheMiB <= ui::kLargestPictureCacheMiB,
               "the cache is within its range");
  fuzz::Expect(app::WriteSettings(file, settings), "the settings can be kept again");
  fuzz::Expect(app::ReadSettings(file) == settings, "the settings kept read back the same");
  return 0;
}
