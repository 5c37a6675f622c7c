#pragma once

#include <string_view>

namespace engine {

// Debug mode is chosen by the program file's name: on exactly when the name
// (1251) ends in "Отладка.exe" and holds no "." before that ending. Letter
// case counts.
bool IsDebugProgramName(std::string_view programName1251);

}  // namespace engine
