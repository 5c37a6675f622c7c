#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene_objects.h"
#include "engine/variables.h"

namespace engine {

// How ShowFrame came to be called.
enum class ShowMode { smGoto = 0, smResume = 1, smNewGame = 2 };

// The state of play, one for the whole program: the session owns it and
// changes it, the windows only show it. The frame list and the current
// frame index are not here: the session's FrameList holds them (`frames`),
// which the player window's list `ep` shows.
struct GameState {
  int32_t score = 0;
  std::string scoreCaption;  // shown before the score
  std::string frameFolder;   // "Кадры\" and the current frame's name, no separator at its end
  std::string musicPath;     // the frame music last started, which a resumed game plays again
  VariableSlots variables;
  ObjectDepth objectDepth;

  bool operator==(const GameState&) const = default;
};

}  // namespace engine
