#include "engine/settings.h"

#include "engine/game_names.h"
#include "platform/files/profile_file.h"

namespace engine {

Settings ReadSettings(GameFiles& files) {
  using platform::Win1251;
  static const std::string kOutput = Win1251(u8"вывод");
  static const std::string kColour = Win1251(u8"цвет");

  const platform::ProfileFile ini(files.Find(Place::GameFolder, kSettingsFile));
  Settings settings;
  settings.scoreCaption = ini.ReadString(kOutput, Win1251(u8"очкитекст"), Win1251(u8"Очки:"));
  settings.scoreColour = ini.ReadInteger(kOutput, Win1251(u8"очкицвет"), 0);
  settings.showMenuScore = ini.ReadInteger(kOutput, Win1251(u8"выводочки"), 1) == 1;
  settings.showPlayerScore = ini.ReadInteger(kOutput, Win1251(u8"выводочки1"), 1) == 1;
  settings.backgroundColour = ini.ReadInteger(kColour, Win1251(u8"цвет фона"), 0);
  return settings;
}

}  // namespace engine
