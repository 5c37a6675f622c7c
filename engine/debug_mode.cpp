#include "engine/debug_mode.h"

#include <string>

#include "engine/game_words.h"
#include "platform/text/cp1251.h"

namespace engine {

bool IsDebugProgramName(std::string_view programName1251) {
  // The ending is seven letters, the first ".", and "exe"; so the first "."
  // of the name must stand exactly where the ending's does.
  constexpr size_t kDotInEnding = 7;
  const size_t dot = programName1251.find('.');
  if (dot == std::string_view::npos || dot < kDotInEnding) return false;
  return programName1251.substr(dot - kDotInEnding) == kDebugProgramEnding;
}

}  // namespace engine
