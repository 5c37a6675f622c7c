#pragma once

#include <array>
#include <string>

#include "platform/text/cp1251.h"

// The game's words: the names of its files and folders, the sections and
// keys of its profile files, in 1251 as the game writes them. Each is
// spelled here once; the player's readers and the checker both take them
// from here, so a rule changed in one leads the reader to the other.
namespace engine {

// The game folder.
inline const std::string kFrameListFile = platform::Win1251(u8"Кадры.txt");
inline const std::string kSettingsFile = platform::Win1251(u8"Настройки.ini");
inline const std::string kVariablesListFile = platform::Win1251(u8"Переменные.txt");
inline const std::string kFramesFolderName = platform::Win1251(u8"Кадры");
inline const std::string kMenuFolderName = platform::Win1251(u8"меню");
inline const std::string kSoundsFolderName = platform::Win1251(u8"звуки");
inline const std::string kFramesFolder = kFramesFolderName + "\\";
// The program of the games' platform that starts a game in debug mode.
inline const std::string kDebugProgramEnding = platform::Win1251(u8"Отладка.exe");

// The names a frame folder and the menu share.
inline const std::string kMusicName = platform::Win1251(u8"фон.mp3");
inline const std::string kBackgroundName = platform::Win1251(u8"фон.jpg");

// The sounds of the menu and of the dialogue, in the folder "звуки".
inline const std::string kMenuMusicFile = kSoundsFolderName + "\\" + kMusicName;
inline const std::string kMenuHoverFile = platform::Win1251(u8"звуки\\выбор меню.mp3");
inline const std::string kMenuClickFile = platform::Win1251(u8"звуки\\нажатие меню.mp3");
inline const std::string kDialogHoverFile = platform::Win1251(u8"звуки\\выбор диалога.mp3");
inline const std::string kDialogClickFile = platform::Win1251(u8"звуки\\нажатие диалога.mp3");

// The menu's pictures, in the folder "меню": its background and the buttons'
// replacements. Each may be left out.
inline const std::string kMenuBackgroundFile = kMenuFolderName + "\\" + kBackgroundName;
inline const std::string kMenuNewGameFile = platform::Win1251(u8"меню\\новая игра.jpg");
inline const std::string kMenuLoadFile = platform::Win1251(u8"меню\\загрузить.jpg");
inline const std::string kMenuExitFile = platform::Win1251(u8"меню\\выход.jpg");
inline const std::string kMenuSaveFile = platform::Win1251(u8"меню\\сохранить.jpg");
inline const std::string kMenuContinueFile = platform::Win1251(u8"меню\\продолжить.jpg");
inline const std::array<const std::string*, 6> kMenuPictureFiles = {
    &kMenuBackgroundFile, &kMenuNewGameFile, &kMenuLoadFile, &kMenuExitFile, &kMenuSaveFile, &kMenuContinueFile};

// A frame folder's own files, each after the folder's name.
inline const std::string kFrameMusicFile = "\\" + kMusicName;
inline const std::string kFrameSoundFile = platform::Win1251(u8"\\звук.mp3");
inline const std::string kBackgroundPictureFile = "\\" + kBackgroundName;
inline const std::string kDialogPictureFile = platform::Win1251(u8"\\диалог.jpg");
inline const std::string kDialogFile = platform::Win1251(u8"\\диалог.ini");
inline const std::string kFrameVariablesFile = platform::Win1251(u8"\\переменные.ini");
inline const std::string kObjectDepthFile = platform::Win1251(u8"\\Глубина объектов.ini");
inline const std::string kImageObjectsFile = platform::Win1251(u8"\\Графические_объекты.ini");
inline const std::string kTextObjectsFile = platform::Win1251(u8"\\Текстовые_объекты.ini");
// A graphic object's picture: the prefix, its number, the extension.
inline const std::string kObjectPicturePrefix = platform::Win1251(u8"\\Изображение_");
inline const std::string kObjectPictureExtension = ".jpg";

// The random lists of a frame folder: how their names begin, and each one.
inline const std::string kRandomListPrefix = platform::Win1251(u8"Рандом_");
inline const std::string kMessageRandomList = kRandomListPrefix + platform::Win1251(u8"Диалог.txt");
inline const std::array<std::string, 4> kAnswerRandomLists = {
    kRandomListPrefix + platform::Win1251(u8"Ответ 1.txt"), kRandomListPrefix + platform::Win1251(u8"Ответ 2.txt"),
    kRandomListPrefix + platform::Win1251(u8"Ответ 3.txt"), kRandomListPrefix + platform::Win1251(u8"Ответ 4.txt")};
// An object's list: the prefix, its number, ".txt".
inline const std::string kImageRandomListPrefix = kRandomListPrefix + platform::Win1251(u8"Изображение ");
inline const std::string kTextRandomListPrefix = kRandomListPrefix + platform::Win1251(u8"Текст ");

// "диалог.ini": its sections and keys.
inline const std::string kActionsSection = platform::Win1251(u8"действия");
inline const std::string kBackgroundSection = platform::Win1251(u8"фон");
inline const std::string kColourSection = platform::Win1251(u8"цвет");
inline const std::string kDialogKey = platform::Win1251(u8"диалог");
inline const std::string kScoreKey = platform::Win1251(u8"очки");
inline const std::string kShowKey = platform::Win1251(u8"показывать");
inline const std::string kTextKey = platform::Win1251(u8"текст");
inline const std::array<std::string, 4> kAnswerKeys = {platform::Win1251(u8"ответ1"), platform::Win1251(u8"ответ2"),
                                                       platform::Win1251(u8"ответ3"), platform::Win1251(u8"ответ4")};
inline const std::string kHighlightKey = platform::Win1251(u8"выделение");
inline const std::string kBackgroundTextKey = platform::Win1251(u8"текст фона");
// Also the key of "Настройки.ini"'s section "цвет".
inline const std::string kBackgroundColourKey = platform::Win1251(u8"цвет фона");

// The object files: the depth list's section; the keys of an object's
// section (its number), "текст" for a text object among them.
inline const std::string kObjectDepthSection = platform::Win1251(u8"Глубина объектов");
inline const std::string kActiveKey = platform::Win1251(u8"актив");
// Also the key of a frame's "переменные.ini".
inline const std::string kActionKey = platform::Win1251(u8"действие");

// A frame's "переменные.ini": the key beside "действие".
inline const std::string kValueKey = platform::Win1251(u8"значение");

// "Настройки.ini": the section "вывод" and its keys; "цвет фона" of "цвет".
inline const std::string kOutputSection = platform::Win1251(u8"вывод");
inline const std::string kScoreCaptionKey = platform::Win1251(u8"очкитекст");
inline const std::string kScoreColourKey = platform::Win1251(u8"очкицвет");
inline const std::string kMenuScoreKey = platform::Win1251(u8"выводочки");
inline const std::string kPlayerScoreKey = platform::Win1251(u8"выводочки1");

// The saved game, "игра.ini": its sections and keys.
inline const std::string kSaveFile = platform::Win1251(u8"игра.ini");
inline const std::string kGameSection = platform::Win1251(u8"игра");
inline const std::string kVariablesSection = platform::Win1251(u8"Переменные");
inline const std::string kSavedFrameKey = platform::Win1251(u8"сохранение");
inline const std::string kSavedScoreKey = platform::Win1251(u8"репа");
inline const std::string kSavedMusicKey = platform::Win1251(u8"фоновая мелодия");

}  // namespace engine
