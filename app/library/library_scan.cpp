/*
 * Walks the library's folders and builds the sorted list of games. ScanLibrary runs one Scan over
 * all the roots in turn, so what an earlier root found is known to the later ones. Search lists a
 * folder once and either takes it as a game or goes on to its archives and subfolders. Games ends
 * the scan: it drops the folders that are copies of archives found, fills in play times and saves,
 * and sorts; it moves the archives out, so it is called once, on a Scan given up.
 */
#include "app/library/library_scan.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/library/archived_games.h"
#include "engine/game_words.h"
#include "engine/save_slots.h"
#include "engine/saved_game.h"
#include "platform/files/file_status.h"
#include "platform/files/folder_entries.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"

namespace app {
namespace {

// A root is depth 0, so root/a/b is still listed and may be a game, while root/a/b/c is not looked
// at.
constexpr int kDeepest = 2;

struct Listing {
  std::vector<std::string> folders;
  std::vector<std::string> archives;
  bool frameList = false;
  bool save = false;  // the saved game in the folder itself
};

// One listing of the folder tells both whether it is a game and what lies
// in it, in an order of names that does not depend on the disk's.
Listing ListFolder(const std::filesystem::path& folder) {
  Listing listing;
  platform::ForEachFolderEntry(folder.string(), [&](std::string_view name, platform::EntryKind kind) {
    if (name.starts_with('.')) return;
    if (kind == platform::EntryKind::Unknown) {
      // Where the listing gives no kind, the status decides whether this is a folder to search.
      // Anything else stays Unknown, which rules it out as a save but not as a frame list or an
      // archive.
      const std::optional<platform::FileStatus> status = platform::StatusOf(folder / name);
      if (status && status->folder) kind = platform::EntryKind::Folder;
    }
    if (kind == platform::EntryKind::Folder) {
      listing.folders.emplace_back(name);
      return;
    }
    const std::string name1251 = platform::HostNameTo1251(name);
    if (platform::SameText1251(name1251, engine::kFrameListFile)) {
      listing.frameList = true;
    } else if (kind == platform::EntryKind::File && platform::SameText1251(name1251, engine::kSaveFile)) {
      listing.save = true;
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
    // A frame list ends the search on this branch: archives lying beside it are not listed as
    // games either.
    if (listing.frameList) {
      AddFolder(root, folder, listing.save);
      return;
    }
    for (const std::string& archive : listing.archives) AddArchive(root, folder / archive);
    if (depth == kDeepest) return;
    for (const std::string& name : listing.folders) Search(root, folder / name, depth + 1);
  }

  std::vector<LibraryGame> Games() && {
    // This waits until all roots are searched, because a copy may be met as a plain folder before
    // its archive is. The archive's entry already carries the copy's folder, so no game is lost.
    std::erase_if(folders_, [this](const LibraryGame& game) { return unpacked_.contains(game.folder); });
    std::vector<LibraryGame> games = std::move(archives_);
    games.insert(games.end(), folders_.begin(), folders_.end());
    // Play times must be filled in before the sort, which orders by them first.
    for (LibraryGame& game : games) Describe(game);
    std::vector<std::pair<std::string, LibraryGame>> keyed;
    keyed.reserve(games.size());
    // The lower-case key is made once per game rather than at each comparison. It is computed
    // before emplace_back moves the game, so the title is still there to read.
    for (LibraryGame& game : games) keyed.emplace_back(platform::LowerCase1251(game.title1251), std::move(game));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      // The time is negated to put the latest first: 200, 100 and 0 become -200, -100 and 0, so
      // games never played come last. Folder and archive settle equal names, which keeps the order
      // the same from scan to scan.
      return std::forward_as_tuple(-a.second.lastPlayed, a.first, a.second.folder, a.second.archive) <
             std::forward_as_tuple(-b.second.lastPlayed, b.first, b.second.folder, b.second.archive);
    });
    games.clear();
    for (auto& [key, game] : keyed) games.push_back(std::move(game));
    return games;
  }

 private:
  void AddFolder(const LibraryFolder& root, const std::filesystem::path& folder, bool saved) {
    // Roots may lie one inside another; the first to reach a path keeps the game, and its
    // libraryFolder and inAddedFolder come from that root.
    if (!seen_.insert(folder).second) return;
    folders_.push_back({ShownName(folder.filename()), folder, {}, root.path, root.added, 0, saved});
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

  // The save where the game folder took none is looked for by its path
  // alone: a look into every folder on the way would cost the library's
  // start as much as all the rest.
  void Describe(LibraryGame& game) const {
    // An archive without a copy has no folder to look in, so it keeps lastPlayed 0 and no saves.
    if (game.folder.empty()) return;
    if (const auto played = played_.find(game.folder); played != played_.end()) game.lastPlayed = played->second;
    const std::optional<platform::FileStatus> automatic = platform::StatusOf(engine::AutoSaveFileOf(game.folder));
    game.autoSaved = automatic && automatic->regular;
    if (game.saved) return;
    if (!game.archive.empty()) {
      // A copy is found by its archive, not by a listing of its folder.
      game.saved = ListFolder(game.folder).save;
      if (game.saved) return;
    }
    const std::optional<platform::FileStatus> fallback = platform::StatusOf(engine::UserSaveFileOf(game.folder));
    game.saved = fallback && fallback->regular;
  }

  const PlayedGames& played_;
  std::set<std::filesystem::path> seen_;
  std::set<std::filesystem::path> unpacked_;
  std::vector<LibraryGame> folders_;
  std::vector<LibraryGame> archives_;
};

}  // namespace

std::string ShownName(const std::filesystem::path& name) { return platform::HostNameTo1251(name.string()); }

std::vector<LibraryGame> ScanLibrary(const std::vector<LibraryFolder>& folders, const PlayedGames& played) {
  Scan scan(played);
  for (const LibraryFolder& root : folders) scan.Search(root, root.path, 0);
  return std::move(scan).Games();
}

}  // namespace app
