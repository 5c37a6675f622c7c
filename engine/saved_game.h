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

// Where saves go: "игра.ini" in the game folder, written whole. Where the
// game folder takes no new file (installed system-wide, a read-only medium),
// a writable "игра.ini" there is rewritten in place; otherwise the save goes
// to the user's data folder for that game ("kadry/<folder>-<hash of its
// full path>/игра.ini"). Load reads the newer of the two.
platform::HostFile UserSaveFile(GameFiles& files);

// Removes what saves cut short (the program killed between writing a save
// and renaming it into place) left beside either save: the player does at
// start-up, as the next save does.
void RemoveInterruptedSaves(GameFiles& files);

// A saved game is there to load.
bool SavedGameExists(GameFiles& files);

// Reads the save; a missing file or key gives the default: frame index 1,
// score 0, and the present music path and variables.
SavedGame ReadSavedGame(GameFiles& files, const GameState& state);

}  // namespace engine
