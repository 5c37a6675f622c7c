#pragma once

#include <filesystem>
#include <vector>

namespace app {

// Where the library looks for games: the folders players keep them in
// (~/Games, ~/Игры) where they exist, the unpacked archives, and the folders
// the user added.
struct LibraryFolder {
  std::filesystem::path path;
  bool added = false;  // the user's own, which the user may forget again
};

// The folder as the library keeps it: absolute, without "." or ".." or a
// separator at its end, so that one folder is known by one name.
std::filesystem::path NormalFolder(const std::filesystem::path& folder);

// "kadry/library.ini" in the user's configuration folder: the added folders.
std::filesystem::path LibraryFile();

// The folders added, as kept in `file`, each once; none when the file is
// missing or unreadable. Lines that are no absolute folder are left out.
std::vector<std::filesystem::path> ReadAddedFolders(const std::filesystem::path& file);
// Keeps `folders` in `file`, written whole. False when it cannot be written.
bool WriteAddedFolders(const std::filesystem::path& file, const std::vector<std::filesystem::path>& folders);

// The library's folders: the standard ones first, then the added ones that
// are not among them.
std::vector<LibraryFolder> LibraryFolders(const std::vector<std::filesystem::path>& added);

}  // namespace app
