/*
 * Keeps the times games were last played in a small text file, one record a line. ReadPlayedGames
 * passes over lines it cannot parse, and RecordPlayed reads the whole file, changes one entry and
 * writes everything back, so lines that were skipped are gone after the next record.
 */
#include "app/library/played_games.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/file_bytes.h"
#include "platform/files/file_status.h"

namespace app {
namespace {

constexpr platform::SizeLimit kPlayedFileLimit{4ull << 20, "4 MiB", "the games played"};
// Far more games than anyone keeps; the oldest records go first.
constexpr size_t kMostRecords = 10000;

}  // namespace

std::filesystem::path PlayedFile() { return platform::UserDataFolder() / "kadry" / "played.txt"; }

PlayedGames ReadPlayedGames(const std::filesystem::path& file) {
  PlayedGames played;
  const std::optional<std::string> bytes = platform::TryReadFileBytes({file, file.string()}, kPlayedFileLimit);
  if (!bytes) return played;
  std::istringstream lines(*bytes);
  for (std::string line; std::getline(lines, line);) {
    const size_t blank = line.find(' ');
    // Only the first blank divides the line, so a folder such as "/home/My Game" keeps its own
    // blanks. The folder must be absolute.
    if (blank == std::string::npos || blank + 1 >= line.size() || line[blank + 1] != '/') continue;
    int64_t when = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + blank, when);
    // The number must reach right up to the blank: "12x /a" stops at the x and is skipped, as are
    // zero, negative and overflowing times.
    if (error != std::errc() || end != line.data() + blank || when <= 0) continue;
    int64_t& kept = played[std::filesystem::path(line.substr(blank + 1))];
    // A folder listed twice keeps its latest time.
    kept = std::max(kept, when);
  }
  return played;
}

bool RecordPlayed(const std::filesystem::path& file, const std::filesystem::path& folder, int64_t when) {
  PlayedGames played = ReadPlayedGames(file);
  played[folder] = when;
  std::vector<std::pair<int64_t, std::filesystem::path>> newestFirst;
  newestFirst.reserve(played.size());
  for (const auto& [path, time] : played) {
    // A line break in a path would split its record in two, so such a folder is not recorded.
    if (path.string().find_first_of("\r\n") == std::string::npos) newestFirst.emplace_back(time, path);
  }
  std::sort(newestFirst.begin(), newestFirst.end(), std::greater<>());
  if (newestFirst.size() > kMostRecords) newestFirst.resize(kMostRecords);
  std::string text;
  for (const auto& [time, path] : newestFirst)
    text.append(std::to_string(time)).append(" ").append(path.string()).append("\n");
  return platform::ReplaceOwnFileBytes(file, text);
}

}  // namespace app
