#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/host_file.h"
#include "platform/files/name_resolver.h"

namespace engine {

// Where a file of the game is looked for. The game folder is the folder of
// the program file; everything else is relative to the working directory,
// which the program never changes. The two coincide when the player is
// started from its own folder.
enum class Place { GameFolder, WorkingDir };

// Hears each name looked up, before it is looked up.
class LookupListener {
 public:
  virtual void LookingUp(Place place, std::string_view name) = 0;

 protected:
  ~LookupListener() = default;
};

// Finds the game's files on the host by the names the game uses.
class GameFiles {
 public:
  // The working directory is the process's own unless one is named (a
  // session that plays a game without being started in its folder).
  // A tool that reads the whole game in one pass takes a snapshot of its
  // folders (see NameResolver).
  explicit GameFiles(std::filesystem::path gameFolder, std::filesystem::path workingDir = ".",
                     platform::NameResolver::Freshness freshness = platform::NameResolver::Freshness::Live);

  platform::HostFile Find(Place place, std::string_view name);
  // A file of the game folder, with what the folder's listing tells of it.
  struct Found {
    platform::HostFile file;
    platform::EntryKind kind = platform::EntryKind::Unknown;
  };
  Found FindInGame(std::string_view name);
  // The names (1251) in a folder of the game folder (see NameResolver).
  std::vector<std::string> NamesIn(std::string_view folder) { return resolver_.NamesIn(GameFolderBase(), folder); }

  // Hears every lookup from now on; none when null.
  void SetLookupListener(LookupListener* listener) { listener_ = listener; }
  // The host folder where the names of `place` start, and the host folders
  // from there on the way to the folder that `name` is found in, as far as
  // they are there; no lookup is heard.
  const std::filesystem::path& Base(Place place) const {
    return place == Place::GameFolder ? GameFolderBase() : workingDir_;
  }
  std::vector<std::filesystem::path> FoldersOnTheWay(Place place, std::string_view name);

  const std::filesystem::path& GameFolder() const { return gameFolder_; }
  const std::filesystem::path& WorkingDir() const { return workingDir_; }

  // Another thread's files of the same game: see NameResolver::ShareListingsWith.
  void ShareListingsWith(GameFiles& other) { resolver_.ShareListingsWith(other.resolver_); }

  // See NameResolver::SteadyStretch.
  uint64_t SteadyStretch() const { return resolver_.SteadyStretch(); }

  // One step of the game: while it lasts, each folder is checked for
  // changes once (see NameResolver::BeginSteady).
  class Steady {
   public:
    explicit Steady(GameFiles& files) : files_(files) { files_.resolver_.BeginSteady(); }
    Steady(const Steady&) = delete;
    Steady& operator=(const Steady&) = delete;
    ~Steady() { files_.resolver_.EndSteady(); }

   private:
    GameFiles& files_;
  };

 private:
  // Where the game folder's names are looked up: the working directory
  // when the two are one folder (see the constructor).
  const std::filesystem::path& GameFolderBase() const { return oneFolder_ ? workingDir_ : gameFolder_; }
  std::string InGameName(std::string_view name) const;

  std::filesystem::path gameFolder_;
  std::filesystem::path workingDir_;
  bool oneFolder_ = false;
  std::string gameFolderName_;  // in messages: its full path and a separator, in 1251
  platform::NameResolver resolver_;
  LookupListener* listener_ = nullptr;
};

}  // namespace engine
