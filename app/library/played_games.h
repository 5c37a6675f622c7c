#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

namespace app {

// When each game was last played, by its folder: "kadry/played.txt" in the
// user's data folder, one line a game (seconds since 1970, a blank, the
// folder), written whole.
std::filesystem::path PlayedFile();

using PlayedGames = std::map<std::filesystem::path, int64_t>;

// The records kept in `file`; none when it is missing or unreadable.
PlayedGames ReadPlayedGames(const std::filesystem::path& file);
// Records that the game in `folder` was played at `when`, keeping the most
// recent records only. False when the file cannot be written; the game is
// played all the same.
bool RecordPlayed(const std::filesystem::path& file, const std::filesystem::path& folder, int64_t when);

}  // namespace app
