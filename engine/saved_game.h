#pragma once

#include <cstdint>
#include <filesystem>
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
  std::string file;   // the save read, as messages name it
  bool whole = true;  // false for a save cut short, which is not to be loaded
};

// Writes the whole save as one step: a reader finds the old save or the new
// one, never a mix, and a failed write leaves the old save whole. Other
// sections and keys in the file stay. Throws Error "Unable to write to %s".
void WriteSavedGame(GameFiles& files, int32_t frameIndex, const GameState& state);

// Where saves go: "игра.ini" in the game folder, written to a new file and
// renamed over the old. Where that cannot be done (the folder takes no new
// file, being installed system-wide or on a read-only medium; the disk is
// full; the save there may not be written), the old save stays untouched and
// the save goes to the user's data folder for that game ("kadry/<folder>-
// <hash of its full path>/игра.ini"). Load reads the newer of the two. A link
// in a save's place is replaced itself, never written through or read.
platform::HostFile UserSaveFile(GameFiles& files);
// The same path for the game in `gameFolder`, without a look into it.
std::filesystem::path UserSaveFileOf(const std::filesystem::path& gameFolder);

// Removes what saves cut short (the program killed between writing a save
// and renaming it into place) left beside either save: the player does at
// start-up, as the next save does.
void RemoveInterruptedSaves(GameFiles& files);

// A saved game is there to load.
bool SavedGameExists(GameFiles& files);
// The save that Load reads: the newer of the two.
platform::HostFile SavedGameFile(GameFiles& files);
// A save file of its own is there (a link in its place is none).
bool SaveFileExists(const platform::HostFile& file);

// The same save written to, or read from, a file of the player's own (a
// slot): the same keys, so that such a file put in the place of the game's
// save loads as it. Writing replaces the file whole; throws Error
// "Unable to write to %s".
void WriteSavedGameTo(const platform::HostFile& file, int32_t frameIndex, const GameState& state);
SavedGame ReadSavedGameFrom(const platform::HostFile& file, const GameState& state);

// Reads the save; a missing file or key gives the default: frame index 1,
// score 0, and the present music path and variables. A save that ends
// within a line or holds a NUL byte was cut short: it reads as not whole.
SavedGame ReadSavedGame(GameFiles& files, const GameState& state);

}  // namespace engine
