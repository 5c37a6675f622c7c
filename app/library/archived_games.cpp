#include "app/library/archived_games.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <system_error>

#include "app/library/archive_stamp.h"
#include "app/library/game_inside.h"
#include "engine/game_files.h"
#include "engine/game_words.h"
#include "platform/archives/archive_unpack.h"
#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/files/file_status.h"
#include "platform/text/cp1251.h"
#include "platform/text/short_hash.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kArchiveExtensions = {".zip", ".7z", ".rar"};
// The player's own files in a game folder, which a changed archive's new
// copy takes over from the old one: the saved game.
const std::array<const std::string*, 1> kPlayersFiles = {&engine::kSaveFile};

std::string Named(const fs::path& archive) {
  return std::string("The archive \"").append(platform::Utf8ToCp1251(archive.filename().string())).append("\" ");
}

[[noreturn]] void Refuse(const fs::path& archive, const std::string& why1251) {
  throw platform::Error(Named(archive) + "cannot be played: " + why1251);
}

std::string Quoted(const fs::path& path) {
  std::string quoted(1, '"');
  quoted.append(platform::Utf8ToCp1251(path.string())).push_back('"');
  return quoted;
}

// The archive as a copy's stamp records it; nothing when it is no file.
std::optional<ArchiveStamp> StampNow(const fs::path& archive) {
  std::error_code error;
  const fs::path canonical = fs::canonical(archive, error);
  const std::optional<platform::FileStatus> status = error ? std::nullopt : platform::StatusOf(canonical);
  if (!status || status->folder || !status->regular) return std::nullopt;
  return ArchiveStamp{canonical.string(), status->size, status->modifiedNanoseconds, {}};
}

// An archive's copy: where it is or goes, and its stamp when it is there.
struct Copy {
  fs::path folder;
  std::optional<ArchiveStamp> stamp;
};

// The copy is named after the archive. Where another archive's copy, or a
// folder the user put there, has that name, the name takes a hash of the
// archive's path too; a hidden name would be one of the copies on their
// way, and "." none.
Copy CopyOf(const std::string& archive) {
  const std::string stem = fs::path(archive).stem().string();
  const std::string name = stem.starts_with('.') ? std::string("_").append(stem) : stem;
  const fs::path games = UnpackedGamesFolder();
  const std::array<fs::path, 2> folders = {games / name, games / (name + " (" + platform::ShortHash(archive) + ")")};
  for (const fs::path& folder : folders) {
    std::optional<ArchiveStamp> stamp = ReadArchiveStamp(folder);
    if (stamp && stamp->archive == archive) return {folder, std::move(stamp)};
  }
  std::error_code error;
  return {fs::exists(fs::symlink_status(folders[0], error)) ? folders[1] : folders[0], std::nullopt};
}

fs::path GameOf(const fs::path& folder, const ArchiveStamp& stamp) {
  return stamp.game.empty() ? folder : folder / stamp.game;
}

// The copy is of the archive as it is now, and its game is still there.
bool UpToDate(const Copy& copy, const ArchiveStamp& now) {
  std::error_code error;
  return copy.stamp && copy.stamp->size == now.size && copy.stamp->modifiedNanoseconds == now.modifiedNanoseconds &&
         fs::is_directory(GameOf(copy.folder, *copy.stamp), error);
}

// A hidden name beside the copy's folder for a copy on its way, this
// process's own.
fs::path Beside(const fs::path& folder, const char* what) {
  std::string name(1, '.');
  name.append(folder.filename().string()).append(".").append(what).append("-").append(std::to_string(::getpid()));
  return folder.parent_path() / name;
}

// The archive unpacked beside the copy's folder, its game found and its
// stamp written; nothing is left of it when that fails.
fs::path UnpackBeside(const fs::path& archive, const fs::path& folder, ArchiveStamp& stamp) {
  fs::path fresh = Beside(folder, "new");
  std::error_code error;
  fs::remove_all(fresh, error);
  platform::UnpackArchive(archive, fresh);
  try {
    const std::optional<fs::path> game = GameInside(fresh);
    if (!game) {
      throw platform::Error(Named(archive) + "holds no game: no folder in it has " + engine::kFrameListFile + ".");
    }
    stamp.game = *game;
    if (!WriteArchiveStamp(fresh, stamp)) Refuse(archive, "its copy cannot be kept in " + Quoted(folder.parent_path()));
  } catch (...) {
    fs::remove_all(fresh, error);
    throw;
  }
  return fresh;
}

// The player's files of the old copy's game go into the new one's, each
// with its time, by which the newer of a game's two saves is told.
void CarrySaves(const fs::path& from, const fs::path& to) {
  engine::GameFiles old(from, from);
  engine::GameFiles fresh(to, to);
  for (const std::string* name : kPlayersFiles) {
    const platform::HostFile file = old.Find(engine::Place::GameFolder, *name);
    const std::optional<std::string> bytes =
        platform::ReadPresentFileBytes(file, platform::kTextLimit, platform::Links::NotFollowed);
    if (!bytes) continue;
    const platform::HostFile carried = fresh.Find(engine::Place::GameFolder, *name);
    platform::ReplaceFileBytes(carried, *bytes);
    std::error_code error;
    fs::last_write_time(carried.path, fs::last_write_time(file.path, error), error);
  }
}

// The fresh copy takes the place of the old one, which goes.
void PutInPlace(const fs::path& archive, const fs::path& fresh, const Copy& copy) {
  const fs::path old = Beside(copy.folder, "old");
  std::error_code error;
  fs::remove_all(old, error);
  if (copy.stamp) fs::rename(copy.folder, old, error);
  if (!error) fs::rename(fresh, copy.folder, error);
  if (error) {
    const std::string reason = platform::SystemReason(error.value());
    if (copy.stamp) fs::rename(old, copy.folder, error);
    Refuse(archive, "its copy cannot take the place of " + Quoted(copy.folder) + ": " + reason);
  }
  fs::remove_all(old, error);
}

}  // namespace

bool IsArchiveName(const fs::path& file) {
  std::string extension = file.extension().string();
  std::ranges::transform(extension, extension.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  for (const std::string_view known : kArchiveExtensions) {
    if (extension == known) return true;
  }
  return false;
}

fs::path UnpackedGamesFolder() { return platform::UserDataFolder() / "kadry" / "games"; }

std::optional<fs::path> UnpackedGameOf(const fs::path& archive) {
  const std::optional<ArchiveStamp> now = StampNow(archive);
  if (!now) return std::nullopt;
  const Copy copy = CopyOf(now->archive);
  if (!UpToDate(copy, *now)) return std::nullopt;
  return GameOf(copy.folder, *copy.stamp);
}

fs::path OpenArchivedGame(const fs::path& archive) {
  const std::optional<ArchiveStamp> now = StampNow(archive);
  if (!now) Refuse(archive, "it is not there, or is no file");
  const Copy copy = CopyOf(now->archive);
  if (UpToDate(copy, *now)) return GameOf(copy.folder, *copy.stamp);
  ArchiveStamp stamp = *now;
  const fs::path fresh = UnpackBeside(archive, copy.folder, stamp);
  try {
    if (copy.stamp) CarrySaves(GameOf(copy.folder, *copy.stamp), GameOf(fresh, stamp));
    PutInPlace(archive, fresh, copy);
  } catch (...) {
    std::error_code error;
    fs::remove_all(fresh, error);
    throw;
  }
  return GameOf(copy.folder, stamp);
}

}  // namespace app
