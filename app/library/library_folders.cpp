/*
 * Keeps the folders the user added in a text file, one "folder=" line each, and puts them after
 * the fixed ones for the whole list. Nothing is held in memory between calls: a caller reads the
 * list, changes it and has the file written anew. NormalFolder brings paths to one form, since
 * duplicates are found by comparing the paths alone.
 */
#include "app/library/library_folders.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "app/library/archived_games.h"
#include "platform/files/file_bytes.h"
#include "platform/files/file_status.h"

namespace app {
namespace {

constexpr platform::SizeLimit kLibraryFileLimit{1ull << 20, "1 MiB", "the library's folders"};
constexpr char kHeader[] = "[folders]";
constexpr char kFolderKey[] = "folder=";

bool IsFolder(const std::filesystem::path& path) {
  const std::optional<platform::FileStatus> status = platform::StatusOf(path);
  return status && status->folder;
}

void AddOnce(std::vector<LibraryFolder>& folders, const LibraryFolder& folder) {
  const bool known = std::any_of(folders.begin(), folders.end(),
                                 [&folder](const LibraryFolder& other) { return other.path == folder.path; });
  if (!known) folders.push_back(folder);
}

}  // namespace

// Only the path's text is worked on once it is absolute, so links are not followed:
// "/home/u/../u/Games/" becomes "/home/u/Games".
std::filesystem::path NormalFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path normal = std::filesystem::absolute(folder, error).lexically_normal();
  // A failed absolute() gives an empty path, so the path as given is used.
  if (error) normal = folder.lexically_normal();
  // Drops a trailing slash; "/" has no relative part and keeps its own.
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

std::filesystem::path LibraryFile() { return platform::UserConfigFolder() / "kadry" / "library.ini"; }

std::vector<std::filesystem::path> ReadAddedFolders(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> folders;
  const std::optional<std::string> bytes = platform::TryReadFileBytes({file, file.string()}, kLibraryFileLimit);
  if (!bytes) return folders;
  std::istringstream lines(*bytes);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.starts_with(kFolderKey)) continue;
    // sizeof counts the terminating zero: 8 - 1 = 7 characters are cut off.
    const std::filesystem::path folder(line.substr(sizeof kFolderKey - 1));
    // A relative path would mean another folder once Library::Play has changed the working
    // directory.
    if (folder.is_absolute() && std::find(folders.begin(), folders.end(), NormalFolder(folder)) == folders.end()) {
      folders.push_back(NormalFolder(folder));
    }
  }
  return folders;
}

bool WriteAddedFolders(const std::filesystem::path& file, const std::vector<std::filesystem::path>& folders) {
  std::string text = kHeader;
  text += '\n';
  for (const std::filesystem::path& folder : folders) {
    // A name with a line break in it would read back as two.
    if (folder.string().find_first_of("\r\n") != std::string::npos) continue;
    text.append(kFolderKey).append(folder.string()).append("\n");
  }
  return platform::ReplaceOwnFileBytes(file, text);
}

std::vector<LibraryFolder> LibraryFolders(const std::vector<std::filesystem::path>& added) {
  std::vector<LibraryFolder> folders;
  for (const char* name : {"Games", "Игры"}) {
    const std::filesystem::path folder = platform::HomeFolder() / name;
    if (IsFolder(folder)) AddOnce(folders, {folder, false});
  }
  AddOnce(folders, {UnpackedGamesFolder(), false});
  // The first entry for a path stands: an added folder that is also a fixed one keeps its false
  // and cannot be forgotten.
  for (const std::filesystem::path& folder : added) AddOnce(folders, {folder, true});
  return folders;
}

}  // namespace app
