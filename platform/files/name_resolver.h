#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/files/folder_entries.h"
#include "platform/files/name_matching.h"

namespace platform {

// Turns a game's file name (1251 text, folders separated by backslashes) into
// a host path. A game made on Windows names its files without regard to
// letter case and in its own code page, while the host's names are UTF-8 (or
// raw 1251 bytes, when copied without conversion) and case-sensitive.
//
// Each component is looked up in its parent folder as name_matching.h says:
// an entry whose name equals the component wins over one that equals it
// without regard to case; trailing blanks and dots of a component are
// ignored, and "." and ".." step as on Windows. Components that do not exist are appended in UTF-8, which is
// the name a new file gets.
//
// Folder listings are cached and checked against the folder's modification
// time, and a name looked up before costs one hash probe and one stat() of
// its folder. A folder on the way whose entry was chosen without regard to
// case is checked again at most every kRecheckCaseBlindMs: a new entry there
// that matches exactly takes over within that time. Not thread-safe.
//
// A snapshot resolver reads each folder once and trusts it for its whole
// life, with no stat() per name: for a tool that reads a whole game in one
// pass, where a file changed meanwhile is no concern of the pass, and which
// must not pay for a game just unpacked (whose folders are not settled yet).
class NameResolver {
 public:
  static constexpr long kRecheckCaseBlindMs = 100;
  enum class Freshness { Live, Snapshot };

  explicit NameResolver(Freshness freshness = Freshness::Live) : snapshot_(freshness == Freshness::Snapshot) {}

  std::filesystem::path Resolve(const std::filesystem::path& base, std::string_view name);

  // The same, telling also whether the listing of a folder on the way was
  // read and lacks the next component, so that nothing of that name exists
  // (as of that listing: for a snapshot resolver, as of the snapshot).
  struct Resolved {
    std::filesystem::path path;
    bool absent = false;
    EntryKind kind = EntryKind::Unknown;  // as the listing tells it
  };
  Resolved ResolveEntry(const std::filesystem::path& base, std::string_view name);

  // The 1251 names of the entries of the folder `name` resolves to, in no
  // order; none for a folder that cannot be read. Entries whose names hold a
  // character 1251 lacks are left out: no game can name them.
  std::vector<std::string> NamesIn(const std::filesystem::path& base, std::string_view name);

  // Between BeginSteady and the matching EndSteady (they nest), each folder
  // is stat()ed at most once: the many lookups of one step of a game (a
  // frame's pictures, lists and profile files, all in one folder) see the
  // folders as they were when the step began, and a change made meanwhile is
  // seen by the next step.
  void BeginSteady();
  void EndSteady();
  // Which steady stretch lasts: 0 outside one, else a number no other
  // stretch of this resolver had. What a step read of a file that the
  // program does not write holds for the rest of that step.
  uint64_t SteadyStretch() const { return steady_ > 0 ? stretch_ : 0; }

  // Resolvers of two threads that read the same game share what they list:
  // a folder that one of them listed, settled and unchanged since (by its
  // stamp), the other takes instead of reading it again. The helper that
  // works ahead lists the folders of the frames to come, and the session
  // that shows one of them next finds its folder listed. Live resolvers
  // only; the sharing itself is thread-safe, each resolver still is not.
  void ShareListingsWith(NameResolver& other);

 private:
  class SharedListings;
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const Stamp& other) const;
  };
  // A folder's entries as they were listed.
  struct Listing {
    Stamp stamp;
    bool settled = false;  // read long enough after its last change to be trusted
    ListedEntries entries;
  };
  // A name looked up before: its answer holds while its folder is unchanged
  // and the folders on the way were chosen as before.
  struct Answer {
    std::filesystem::path path;
    std::string folder;
    Stamp folderStamp;
    std::vector<std::pair<std::string, Stamp>> caseBlindSteps;
    timespec checked{};
    bool trusted = true;  // every listing it was made from was settled
    bool absent = false;
    EntryKind kind = EntryKind::Unknown;
  };

  // The folder part of names a snapshot resolved, each walked once.
  struct KnownFolder {
    std::string hostPath;
    const Listing* listing = nullptr;
    bool absent = false;
  };

  Answer Walk(const std::string& base, std::string_view name);
  Resolved ResolveInSnapshot(const std::string& base, std::string_view name);
  std::optional<Resolved> ResolveInStretch(const std::string& base, std::string_view name);
  bool StillHolds(Answer& answer);
  const Listing* ListingOf(const std::string& hostPath);
  // stat() of a folder; false when it is none. Once per steady stretch.
  bool StatFolder(const std::string& path, struct stat& info);
  void Share(const std::string& hostPath, const Listing& listing);

  bool snapshot_;
  std::unordered_map<std::string, Listing> listings_;
  std::unordered_map<std::string, Answer> answers_;
  std::unordered_map<std::string, KnownFolder> folders_;  // base, NUL, folder part of a name
  int steady_ = 0;
  uint64_t stretch_ = 0;
  std::unordered_map<std::string, std::optional<struct stat>> statted_;  // in this steady stretch
  std::unordered_map<std::string, Answer> stretchFolders_;               // base, NUL, folder part of a name: its way
  std::shared_ptr<SharedListings> shared_;
};

}  // namespace platform
