/*
 * Builds a Settings value from the settings file in the game folder, giving each key its fallback
 * at the read itself.
 */
#include "engine/settings.h"

#include "engine/game_words.h"
#include "platform/files/profile_file.h"

namespace engine {

Settings ReadSettings(GameFiles& files) {
  using platform::Win1251;
  const platform::ProfileFile ini(files.Find(Place::GameFolder, kSettingsFile));
  Settings settings;
  settings.scoreCaption = ini.ReadString(kOutputSection, kScoreCaptionKey, Win1251(u8"Очки:"));
  settings.scoreColour = ini.ReadInteger(kOutputSection, kScoreColourKey, 0);
  // Only an exact 1 shows the label: 0, 2 or -1 hides it, while a missing key falls back to 1.
  settings.showMenuScore = ini.ReadInteger(kOutputSection, kMenuScoreKey, 1) == 1;
  settings.showPlayerScore = ini.ReadInteger(kOutputSection, kPlayerScoreKey, 1) == 1;
  settings.backgroundColour = ini.ReadInteger(kColourSection, kBackgroundColourKey, 0);
  return settings;
}

}  // namespace engine
