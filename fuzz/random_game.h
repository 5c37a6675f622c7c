/*
 * Turns one fuzz input into a game folder on disk. A fixed base of lists and pictures is written
 * first, then the files the input picks are laid over it, so the last write of a name stands.
 * Bytes left over stay in the input for the caller's own choices.
 */
#pragma once

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_input.h"
#include "platform/text/cp1251.h"
#include "scratch_game.h"

namespace fuzz {

using platform::Win1251;

// The files an input may write, in the frame folder unless named whole.
inline const std::array<std::string, 17> kFiles = {
    Win1251(u8"диалог.ini"),
    Win1251(u8"переменные.ini"),
    Win1251(u8"Глубина объектов.ini"),
    Win1251(u8"Графические_объекты.ini"),
    Win1251(u8"Текстовые_объекты.ini"),
    Win1251(u8"Рандом_Диалог.txt"),
    Win1251(u8"Рандом_Ответ 1.txt"),
    Win1251(u8"Рандом_Ответ 2.txt"),
    Win1251(u8"Рандом_Изображение 0.txt"),
    Win1251(u8"Рандом_Текст 0.txt"),
    Win1251(u8"Изображение_0.jpg"),
    Win1251(u8"фон.jpg"),
    Win1251(u8"\\Переменные.txt"),
    Win1251(u8"\\Кадры.txt"),
    Win1251(u8"\\Кадры\\Второй\\диалог.ini"),
    Win1251(u8"\\Настройки.ini"),
    Win1251(u8"\\игра.ini"),
};
inline constexpr int kMostFiles = 8;

// A file that cannot be opened gives an empty text, not an error.
inline std::string Picture() {
  std::ifstream file(KADRY_FUZZ_DATA "/tiny.jpg", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A game of three frames whose first is the one under test; every picture
// it may show is there unless the input replaces it.
inline void WriteRandomGame(ScratchGame& game, FuzzInput& input) {
  static const std::string picture = Picture();
  // Every write must come between Begin and End, as End deletes whatever was not written since
  // Begin.
  game.Begin();
  game.Write(Win1251(u8"Кадры.txt"), Win1251(u8"Кадр\r\nВторой\r\nТретий\r\n"));
  game.Write(Win1251(u8"Переменные.txt"), Win1251(u8"монеты\r\nимя\r\n"));
  for (const char8_t* frame : {u8"Кадр", u8"Второй", u8"Третий"}) {
    const std::string folder = Win1251(u8"Кадры\\") + Win1251(frame) + "\\";
    game.Write(folder + Win1251(u8"фон.jpg"), picture);
    game.Write(folder + Win1251(u8"диалог.jpg"), picture);
  }
  for (int i = 0; i < 4; ++i) {
    game.Write(Win1251(u8"Кадры\\Кадр\\Изображение_") + std::to_string(i) + ".jpg", picture);
  }
  // A first byte of 9 gives 9 % 8 = 1 file, and a next byte of 20 picks kFiles[3]. Once the bytes
  // run out, the remaining rounds write kFiles[0] empty.
  const int files = input.Byte() % kMostFiles;
  for (int i = 0; i < files; ++i) {
    const std::string& name = kFiles[input.Byte() % kFiles.size()];
    const std::string bytes = input.Blob();
    // A leading backslash means the game's root and is cut off, since Write takes names relative
    // to it.
    game.Write(name.starts_with('\\') ? name.substr(1) : Win1251(u8"Кадры\\Кадр\\") + name, bytes);
  }
  game.End();
}

}  // namespace fuzz
