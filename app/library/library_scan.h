#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/library/library_folders.h"
#include "app/library/played_games.h"

namespace app {

// A game of the library: a folder that holds the frame list, or an archive.
struct LibraryGame {
  std::string title1251;          // the folder's name, or the archive's without its extension
  std::filesystem::path folder;   // the game folder; empty for an archive not unpacked yet
  std::filesystem::path archive;  // the archive it comes from; empty for a plain folder
  std::filesystem::path libraryFolder;
  bool inAddedFolder = false;
  int64_t lastPlayed = 0;  // seconds since 1970; 0 for never
  bool saved = false;      // a saved game is there to load
  bool autoSaved = false;  // the automatic save of the game when it was left
};

// Every game in the library's folders, at most two levels down (a game's own
// folders are not searched for more), each once: an archive already
// unpacked stands for its copy. The games played last come first, then by
// name, letter case aside. Hidden folders are passed over.
std::vector<LibraryGame> ScanLibrary(const std::vector<LibraryFolder>& folders, const PlayedGames& played);

// The name of a host file or folder as the player's controls draw it (1251).
std::string ShownName(const std::filesystem::path& name);

}  // namespace app
