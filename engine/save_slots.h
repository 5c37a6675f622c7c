#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/game_state.h"

namespace engine {

// The player's own saves beside the game's one: slots, each a file in the
// saved game's format with a picture of its frame beside it, and the one
// automatic save, in "saves" of the game's folder in the user's data folder
// (where the game's save goes when its own folder takes none).
struct SaveSlot {
  std::filesystem::path file;     // "2026-12-20 14-03-07.ini", or "auto.ini"
  std::filesystem::path picture;  // the same name, ".jpg"
  bool automatic = false;
  int64_t savedAtNs = 0;  // when it was written
  int32_t frameIndex = -1;
  int32_t score = 0;
};

std::filesystem::path SavesFolder(const std::filesystem::path& gameFolder);
// The automatic save's file, there or not.
std::filesystem::path AutoSaveFileOf(const std::filesystem::path& gameFolder);

// Writes the state to a new slot named for the local time (a second slot in
// the same second takes " (2)"), whole, and returns it. Throws Error
// "Unable to write to %s".
SaveSlot WriteSlot(const std::filesystem::path& gameFolder, int32_t frameIndex, const GameState& state);
// Writes the state to the automatic save, whole, over the one before.
void WriteAutoSave(const std::filesystem::path& gameFolder, int32_t frameIndex, const GameState& state);

// The automatic save first, then the slots, the newest first. What is not
// a save file of its own (a folder, a link) is left out.
std::vector<SaveSlot> ListSlots(const std::filesystem::path& gameFolder);
// The slot and its picture are gone.
void RemoveSlot(const SaveSlot& slot);

}  // namespace engine
