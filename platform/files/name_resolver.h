#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// Turns a game's file name (1251 text, folders separated by backslashes) into
// a host path. A game made on Windows names its files without regard to
// letter case and in its own code page, while the host's names are UTF-8 (or
// raw 1251 bytes, when copied without conversion) and case-sensitive.
//
// Each component is looked up in its parent folder: an entry whose name
// equals the component wins over one that equals it without regard to case.
// Trailing blanks and dots of a component are ignored, and "." and ".." step
// as on Windows. Components that do not exist are appended in UTF-8, which is
// the name a new file gets.
//
// Folder listings are cached and checked against the folder's modification
// time at each use, so a lookup costs a few hash probes and one stat() even in
// a folder of thousands of entries. Not thread-safe.
class NameResolver {
 public:
  std::filesystem::path Resolve(const std::filesystem::path& base, std::string_view name);

 private:
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const Stamp& other) const;
  };
  struct Listing {
    Stamp stamp;
    bool settled = false;  // read long enough after its last change to be trusted
    std::unordered_map<std::string, std::string> exact;   // 1251 name -> host name
    std::unordered_map<std::string, std::string> folded;  // lower-case 1251 name -> host name
  };
  struct Match {
    const std::string* hostName = nullptr;
    bool exact = false;
  };
  // A resolved folder: its host path and the folders on the way whose choice
  // was made without regard to case, since a new entry there could change it.
  struct Route {
    std::string hostPath;
    std::vector<std::pair<std::string, Stamp>> caseBlindSteps;
    bool settled = true;  // every case-blind choice was made on a settled listing
  };
  struct FolderResult {
    std::string hostPath;
    const Listing* listing = nullptr;  // null when the folder does not exist
  };

  FolderResult ResolveFolder(const std::string& base, const std::vector<std::string>& folders);
  FolderResult WalkFolder(const std::string& base, const std::vector<std::string>& folders, Route& route);
  bool StillValid(const Route& route);
  const Listing* ListingOf(const std::string& hostPath);
  static Match Find(const Listing& listing, const std::string& component);

  std::unordered_map<std::string, Listing> listings_;
  std::unordered_map<std::string, Route> routes_;
};

}  // namespace platform
