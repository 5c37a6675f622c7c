#include "app/library/library_scan.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/library/archived_games.h"
#include "engine/game_files.h"
#include "engine/game_words.h"
#include "engine/saved_game.h"
#include "platform/files/file_status.h"
#include "platform/files/folder_entries.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"

namespace app {
namespace {

constexpr int kDeepest = 2;

struct Listing {
  std::vector<std::string> folders;
  std::vector<std::string> archives;
  bool frameList = false;
};

std::string To1251(std::string_view hostName) {
  return platform::IsValidUtf8(hostName) ? platform::Utf8ToCp1251(hostName) : std::string(hostName);
}

// One listing of the folder tells both whether it is a game and what lies
// in it, in an order of names that does not depend on the disk's.
Listing ListFolder(const std::filesystem::path& folder) {
  Listing listing;
  platform::ForEachFolderEntry(folder.string(), [&](std::string_view name, platform::EntryKind kind) {
    if (name.starts_with('.')) return;
    if (kind == platform::EntryKind::Unknown) {
      const std::optional<platform::FileStatus> status = platform::StatusOf(folder / name);
      if (status && status->folder) kind = platform::EntryKind::Folder;
    }
    if (kind == platform::EntryKind::Folder) {
      listing.folders.emplace_back(name);
    } else if (platform::SameText1251(To1251(name), engine::kFrameListFile)) {
      listing.frameList = true;
    } else if (IsArchiveName(std::string(name))) {
      listing.archives.emplace_back(name);
    }
  });
  std::sort(listing.folders.begin(), listing.folders.end());
  std::sort(listing.archives.begin(), listing.archives.end());
  return listing;
}

class Scan {
 public:
  explicit Scan(const PlayedGames& played) : played_(played) {}

  void Search(const LibraryFolder& root, const std::filesystem::path& folder, int depth) {
    const Listing listing = ListFolder(folder);
    if (listing.frameList) {
      AddFolder(root, folder);
      return;
    }
    for (const std::string& archive : listing.archives) AddArchive(root, folder / archive);
    if (depth == kDeepest) return;
    for (const std::string& name : listing.folders) Search(root, folder / name, depth + 1);
  }

  std::vector<LibraryGame> Games() && {
    std::erase_if(folders_, [this](const LibraryGame& game) { return unpacked_.contains(game.folder); });
    std::vector<LibraryGame> games = std::move(archives_);
    games.insert(games.end(), folders_.begin(), folders_.end());
    for (LibraryGame& game : games) Describe(game);
    std::sort(games.begin(), games.end(), [](const LibraryGame& a, const LibraryGame& b) {
      return std::make_tuple(-a.lastPlayed, platform::LowerCase1251(a.title1251), a.folder, a.archive) <
             std::make_tuple(-b.lastPlayed, platform::LowerCase1251(b.title1251), b.folder, b.archive);
    });
    return games;
  }

 private:
  void AddFolder(const LibraryFolder& root, const std::filesystem::path& folder) {
    if (!seen_.insert(folder).second) return;
    folders_.push_back({ShownName(folder.filename()), folder, {}, root.path, root.added});
  }

  void AddArchive(const LibraryFolder& root, const std::filesystem::path& archive) {
    if (!seen_.insert(archive).second) return;
    LibraryGame game{ShownName(archive.stem()), {}, archive, root.path, root.added};
    if (const std::optional<std::filesystem::path> copy = UnpackedGameOf(archive)) {
      game.folder = *copy;
      unpacked_.insert(*copy);
    }
    archives_.push_back(std::move(game));
  }

  void Describe(LibraryGame& game) const {
    if (game.folder.empty()) return;
    if (const auto played = played_.find(game.folder); played != played_.end()) game.lastPlayed = played->second;
    engine::GameFiles files(game.folder, game.folder);
    game.saved = engine::SavedGameExists(files);
  }

  const PlayedGames& played_;
  std::set<std::filesystem::path> seen_;
  std::set<std::filesystem::path> unpacked_;
  std::vector<LibraryGame> folders_;
  std::vector<LibraryGame> archives_;
};

}  // namespace

std::string ShownName(const std::filesystem::path& name) { return To1251(name.string()); }

std::vector<LibraryGame> ScanLibrary(const std::vector<LibraryFolder>& folders, const PlayedGames& played) {
  Scan scan(played);
  for (const LibraryFolder& root : folders) scan.Search(root, root.path, 0);
  return std::move(scan).Games();
}

}  // namespace app
