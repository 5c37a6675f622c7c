#pragma once

#include <filesystem>

#include "temp_folder.h"

namespace testing_support {

// A game with a division by zero two frames from New game, reached by more
// than one way, and a frame that nothing the player shows leads to:
//   0 Начало    sets ноль=0 and число=10; answer 1 "Дальше" to Середина,
//               answer 2 "Наугад" by a random list to Середина or Тупик,
//               answer 3 with no text to Забытый
//   1 Середина  answer 1 "Делить" to Деление, answer 2 "Назад" to Начало
//   2 Деление   divides число by ?ноль?
//   3 Тупик     no dialogue panel: no way on
//   4 Забытый
// Its pictures are copied from `pictures`, a frame folder of the demo.
void WritePlantedGame(const TempFolder& folder, const std::filesystem::path& pictures);

}  // namespace testing_support
