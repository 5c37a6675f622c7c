#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/game_files.h"
#include "engine/game_state.h"

namespace engine {

// The one saved game, "игра.ini" in the game folder: the current frame
// index, the score, the music path and the 101 variables.
struct SavedGame {
  int32_t frameIndex = 1;
  int32_t score = 0;
  std::string musicPath;
  VariableSlots variables;
};

// Writes the whole save as one step: a reader finds the old save or the new
// one, never a mix, and a failed write leaves the old save whole. Other
// sections and keys in the file stay. Throws Error "Unable to write to %s".
void WriteSavedGame(GameFiles& files, int32_t frameIndex, const GameState& state);

// "игра.ini" is in the game folder.
bool SavedGameExists(GameFiles& files);

// Reads the save; a missing file or key gives the default: frame index 1,
// score 0, and the present music path and variables.
SavedGame ReadSavedGame(GameFiles& files, const GameState& state);

}  // namespace engine
