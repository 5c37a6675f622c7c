#pragma once

#include <string>

#include "platform/text/cp1251.h"

namespace engine {

// Names of the game's files that more than one part of the program uses, in
// 1251 as the game writes them.
inline const std::string kFrameListFile = platform::Win1251(u8"Кадры.txt");
inline const std::string kSettingsFile = platform::Win1251(u8"Настройки.ini");

}  // namespace engine
