#pragma once

#include <filesystem>
#include <optional>

// Games played straight from their archives: each archive is unpacked once
// into a folder of the player's own, which then plays as any game folder
// does, its saves in it.
namespace app {

// .zip, .7z, .rar, letter case aside.
bool IsArchiveName(const std::filesystem::path& file);

// $XDG_DATA_HOME/kadry/games: where archives are unpacked; the library
// lists it too.
std::filesystem::path UnpackedGamesFolder();

// The game folder of an archive's unpacked copy when that copy is of the
// archive as it is now (the size and modification time recorded when it
// was unpacked); nothing when it was never unpacked or the archive changed
// since. Nothing is unpacked: this costs a few small reads, for the
// library to ask of every archive it shows.
std::optional<std::filesystem::path> UnpackedGameOf(const std::filesystem::path& archive);

// The game folder to play for an archive: that of the up-to-date copy,
// else of the archive unpacked now. A changed archive is unpacked beside
// its old copy, takes the player's saves over from it and then its place,
// so that the game folder's path stays (the fallback save and the
// library's records go by it); an archive that fails to unpack leaves the
// old copy as it was. Throws platform::Error with a message for the user:
// a hostile or broken archive, or one that holds no game.
std::filesystem::path OpenArchivedGame(const std::filesystem::path& archive);

}  // namespace app
