#pragma once

#include <array>
#include <string>

#include "platform/text/cp1251.h"

namespace engine {

// Names of the game's files that more than one part of the program uses, in
// 1251 as the game writes them.
inline const std::string kFrameListFile = platform::Win1251(u8"Кадры.txt");
inline const std::string kSettingsFile = platform::Win1251(u8"Настройки.ini");
inline const std::string kFramesFolder = platform::Win1251(u8"Кадры\\");

// The sounds of the menu and of the dialogue, in the folder "звуки".
inline const std::string kMenuMusicFile = platform::Win1251(u8"звуки\\фон.mp3");
inline const std::string kMenuHoverFile = platform::Win1251(u8"звуки\\выбор меню.mp3");
inline const std::string kMenuClickFile = platform::Win1251(u8"звуки\\нажатие меню.mp3");
inline const std::string kDialogHoverFile = platform::Win1251(u8"звуки\\выбор диалога.mp3");
inline const std::string kDialogClickFile = platform::Win1251(u8"звуки\\нажатие диалога.mp3");

// The menu's pictures, in the folder "меню": its background and the buttons'
// replacements. Each may be left out.
inline const std::string kMenuBackgroundFile = platform::Win1251(u8"меню\\фон.jpg");
inline const std::string kMenuNewGameFile = platform::Win1251(u8"меню\\новая игра.jpg");
inline const std::string kMenuLoadFile = platform::Win1251(u8"меню\\загрузить.jpg");
inline const std::string kMenuExitFile = platform::Win1251(u8"меню\\выход.jpg");
inline const std::string kMenuSaveFile = platform::Win1251(u8"меню\\сохранить.jpg");
inline const std::string kMenuContinueFile = platform::Win1251(u8"меню\\продолжить.jpg");
inline const std::array<const std::string*, 6> kMenuPictureFiles = {
    &kMenuBackgroundFile, &kMenuNewGameFile, &kMenuLoadFile, &kMenuExitFile, &kMenuSaveFile, &kMenuContinueFile};

// How the names of a frame folder's random lists begin.
inline const std::string kRandomListPrefix = platform::Win1251(u8"Рандом_");

// A frame folder's own files, each after the folder's name.
inline const std::string kFrameMusicFile = platform::Win1251(u8"\\фон.mp3");
inline const std::string kFrameSoundFile = platform::Win1251(u8"\\звук.mp3");
inline const std::string kBackgroundPictureFile = platform::Win1251(u8"\\фон.jpg");
inline const std::string kDialogPictureFile = platform::Win1251(u8"\\диалог.jpg");

}  // namespace engine
