#include "platform/files/name_resolver.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "platform/files/folder_entries.h"
#include "platform/files/name_matching.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"

namespace platform {
namespace {

// File times tick coarsely: a folder changed again within the same tick keeps
// its modification time. A listing read this long after its folder's last
// change cannot miss a later change.
constexpr time_t kSettleSeconds = 1;

// Remembered answers are dropped wholesale past this many, which bounds the
// memory of a long game that asks for many names that do not exist.
constexpr size_t kMaxAnswers = 16384;

}  // namespace

namespace {

void AppendComponent(std::string& path, std::string_view component) {
  if (!path.empty() && path.back() != '/') path += '/';
  path += component;
}

// What resolvers share: the folders of a few frames to come, each of a size
// that a frame's folder has. A large folder (the frame folders' own) is
// listed once and stays with its resolver; copying it would cost more than
// the stat() that keeps it.
constexpr size_t kSharedFolders = 16;
constexpr size_t kLargestSharedFolder = 256;

bool IsSettled(const timespec& modified) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec - modified.tv_sec > kSettleSeconds;
}

timespec Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return now;
}

long MillisecondsBetween(const timespec& earlier, const timespec& later) {
  return (later.tv_sec - earlier.tv_sec) * 1000 + (later.tv_nsec - earlier.tv_nsec) / 1000000;
}

bool StatIsFolder(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

class NameResolver::SharedListings {
 public:
  void Offer(const std::string& hostPath, const Listing& listing) {
    std::lock_guard lock(mutex_);
    std::erase_if(offered_, [&hostPath](const Offered& offered) { return offered.hostPath == hostPath; });
    if (offered_.size() >= kSharedFolders) offered_.erase(offered_.begin());
    offered_.push_back({hostPath, listing.stamp, listing.entries.All()});
  }
  // The entries of the folder as listed with this stamp, if one was.
  bool Take(const std::string& hostPath, const Stamp& stamp, std::vector<ListedEntry>& entries) {
    std::lock_guard lock(mutex_);
    const auto found = std::ranges::find_if(
        offered_, [&](const Offered& offered) { return offered.hostPath == hostPath && offered.stamp == stamp; });
    if (found == offered_.end()) return false;
    entries = found->entries;
    return true;
  }

 private:
  struct Offered {
    std::string hostPath;
    Stamp stamp;
    std::vector<ListedEntry> entries;
  };
  std::mutex mutex_;
  std::vector<Offered> offered_;  // the oldest first
};

void NameResolver::ShareListingsWith(NameResolver& other) {
  if (snapshot_ || other.snapshot_) return;
  if (!other.shared_) other.shared_ = std::make_shared<SharedListings>();
  shared_ = other.shared_;
}

void NameResolver::Share(const std::string& hostPath, const Listing& listing) {
  if (shared_ && listing.settled && listing.entries.All().size() <= kLargestSharedFolder)
    shared_->Offer(hostPath, listing);
}

void NameResolver::BeginSteady() {
  if (steady_++ == 0) ++stretch_;
}

void NameResolver::EndSteady() {
  if (steady_ > 0 && --steady_ == 0) {
    statted_.clear();
    stretchFolders_.clear();
  }
}

bool NameResolver::StatFolder(const std::string& path, struct stat& info) {
  if (steady_ == 0) return StatIsFolder(path, info);
  auto [known, added] = statted_.try_emplace(path);
  if (added) {
    struct stat fresh {};
    if (StatIsFolder(path, fresh)) known->second = fresh;
  }
  if (!known->second) return false;
  info = *known->second;
  return true;
}

bool NameResolver::Stamp::operator==(const Stamp& other) const {
  return device == other.device && inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
         modified.tv_nsec == other.modified.tv_nsec;
}

std::filesystem::path NameResolver::Resolve(const std::filesystem::path& base, std::string_view name) {
  return ResolveEntry(base, name).path;
}

NameResolver::Resolved NameResolver::ResolveEntry(const std::filesystem::path& base, std::string_view name) {
  const std::string basePath = base.empty() ? std::string(".") : base.native();
  if (snapshot_) return ResolveInSnapshot(basePath, name);
  if (steady_ > 0) {
    if (std::optional<Resolved> resolved = ResolveInStretch(basePath, name)) return std::move(*resolved);
  }
  std::string key = basePath;
  (key += '\0') += name;
  if (auto known = answers_.find(key); known != answers_.end() && StillHolds(known->second)) {
    return {known->second.path, known->second.absent, known->second.kind};
  }
  Answer answer = Walk(basePath, name);
  Resolved resolved{answer.path, answer.absent, answer.kind};
  if (answer.trusted) {
    if (answers_.size() >= kMaxAnswers) answers_.clear();
    answers_.insert_or_assign(std::move(key), std::move(answer));
  } else {
    answers_.erase(key);
  }
  return resolved;
}

// A snapshot's folders are all at hand, so it keeps no answers: the folder
// part of a name ("Кадры\Маяк") is walked once, and each name in it costs a
// lookup in that folder's listing.
NameResolver::Resolved NameResolver::ResolveInSnapshot(const std::string& base, std::string_view name) {
  const size_t separator = name.find_last_of("\\/");
  const std::string_view leaf = separator == std::string_view::npos ? name : name.substr(separator + 1);
  if (separator == std::string_view::npos || separator == 0 || !IsPlainComponent(leaf) ||
      name.find('\0') != std::string_view::npos) {
    Answer answer = Walk(base, name);
    return {std::move(answer.path), answer.absent, answer.kind};
  }
  std::string key = base;
  (key += '\0') += name.substr(0, separator);
  const auto [known, added] = folders_.try_emplace(std::move(key));
  KnownFolder& folder = known->second;
  if (added) {
    const Answer walked = Walk(base, name.substr(0, separator));
    folder = {walked.path.native(), walked.absent ? nullptr : ListingOf(walked.path.native()), walked.absent};
  }
  std::string path = folder.hostPath;
  const EntryMatch match = folder.listing ? folder.listing->entries.Find(leaf) : EntryMatch{};
  if (!match.entry) {
    AppendComponent(path, Cp1251ToUtf8(leaf));
    return {std::move(path), folder.absent || folder.listing != nullptr, EntryKind::Unknown};
  }
  AppendComponent(path, match.entry->hostName);
  return {std::move(path), false, match.entry->kind};
}

// While a stretch lasts, its folders stand still: the way to a name's folder
// ("Кадры\Маяк"), walked once, serves every name in it (the many files of
// one frame), and an answer is kept for the stretch only.
std::optional<NameResolver::Resolved> NameResolver::ResolveInStretch(const std::string& base, std::string_view name) {
  const size_t separator = name.find_last_of("\\/");
  if (separator == std::string_view::npos || separator == 0) return std::nullopt;
  const std::string_view leaf = name.substr(separator + 1);
  if (!IsPlainComponent(leaf) || name.find('\0') != std::string_view::npos) return std::nullopt;
  std::string key = base;
  (key += '\0') += name.substr(0, separator);
  const auto [known, added] = stretchFolders_.try_emplace(std::move(key));
  if (added) known->second = Walk(base, name.substr(0, separator));
  const Answer& way = known->second;
  std::string path = way.path.native();
  const Listing* listing = way.absent ? nullptr : ListingOf(path);
  const EntryMatch match = listing ? listing->entries.Find(leaf) : EntryMatch{};
  if (!match.entry) {
    AppendComponent(path, Cp1251ToUtf8(leaf));
    return Resolved{std::move(path), way.absent || listing != nullptr, EntryKind::Unknown};
  }
  AppendComponent(path, match.entry->hostName);
  return Resolved{std::move(path), false, match.entry->kind};
}

std::vector<std::string> NameResolver::NamesIn(const std::filesystem::path& base, std::string_view name) {
  std::vector<std::string> names;
  const Listing* listing = ListingOf(Resolve(base, name).native());
  if (!listing) return names;
  names.reserve(listing->entries.All().size());
  for (const ListedEntry& entry : listing->entries.All()) names.push_back(entry.name1251);
  std::ranges::sort(names);
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

NameResolver::Answer NameResolver::Walk(const std::string& base, std::string_view name) {
  const std::vector<std::string> components = GameNameComponents(name);
  Answer answer;
  answer.checked = Now();
  std::string current = base;
  const Listing* listing = ListingOf(current);
  for (size_t i = 0; i < components.size(); ++i) {
    const bool leaf = i + 1 == components.size();
    if (leaf) {
      answer.folder = current;
      answer.trusted = answer.trusted && listing && listing->settled;
      if (listing) answer.folderStamp = listing->stamp;
    }
    if (components[i] == "..") {
      AppendComponent(current, "..");
      if (!leaf) listing = ListingOf(current);
      continue;
    }
    const EntryMatch match = listing ? listing->entries.Find(components[i]) : EntryMatch{};
    if (!match.entry) {
      answer.absent = listing != nullptr;
      if (!leaf) {
        // The folder that lacks a folder on the way answers for the whole
        // name (a game's "звуки" that is not there, asked at every click):
        // the name stays missing while that folder is unchanged.
        answer.folder = current;
        answer.trusted = answer.trusted && listing && listing->settled;
        if (listing) answer.folderStamp = listing->stamp;
      }
      for (size_t rest = i; rest < components.size(); ++rest) AppendComponent(current, Cp1251ToUtf8(components[rest]));
      break;
    }
    if (!match.exact && !leaf) {
      answer.caseBlindSteps.emplace_back(current, listing->stamp);
      answer.trusted = answer.trusted && listing->settled;
    }
    AppendComponent(current, match.entry->hostName);
    if (leaf) answer.kind = match.entry->kind;
    if (!leaf) listing = ListingOf(current);
  }
  answer.path = current;
  if (components.empty()) answer.trusted = false;
  return answer;
}

bool NameResolver::StillHolds(Answer& answer) {
  const timespec now = Now();
  if (MillisecondsBetween(answer.checked, now) >= kRecheckCaseBlindMs) {
    for (const auto& [path, stamp] : answer.caseBlindSteps) {
      struct stat info {};
      if (!StatFolder(path, info) || !(Stamp{info.st_dev, info.st_ino, info.st_mtim} == stamp)) return false;
    }
    answer.checked = now;
  }
  struct stat info {};
  return StatFolder(answer.folder, info) && Stamp{info.st_dev, info.st_ino, info.st_mtim} == answer.folderStamp;
}

const NameResolver::Listing* NameResolver::ListingOf(const std::string& hostPath) {
  Stamp stamp;
  if (snapshot_) {
    // A snapshot never asks whether a folder changed: listing it tells
    // whether it is one, and costs no stat() of its path.
    if (auto known = listings_.find(hostPath); known != listings_.end()) return &known->second;
  } else {
    struct stat info {};
    if (!StatFolder(hostPath, info)) {
      listings_.erase(hostPath);
      return nullptr;
    }
    stamp = Stamp{info.st_dev, info.st_ino, info.st_mtim};
  }
  Listing& listing = listings_[hostPath];
  if (!snapshot_ && listing.settled && listing.stamp == stamp) return &listing;

  listing = Listing{stamp, snapshot_ || IsSettled(stamp.modified), {}};
  std::vector<ListedEntry> entries;
  if (shared_ && listing.settled && shared_->Take(hostPath, stamp, entries)) {
    listing.entries = ListedEntries(std::move(entries));
    return &listing;
  }
  const bool read = ForEachFolderEntry(hostPath, [&entries](std::string_view hostName, EntryKind kind) {
    const bool utf8 = IsValidUtf8(hostName);
    std::optional<std::string> name1251 = utf8 ? Utf8ToCp1251Exact(hostName) : std::string(hostName);
    if (!name1251) return;  // a character 1251 lacks: no game can name it
    std::string folded = LowerCase1251(*name1251);
    entries.push_back({std::string(hostName), std::move(*name1251), std::move(folded), kind, utf8});
  });
  if (!read) {
    listings_.erase(hostPath);
    return nullptr;
  }
  listing.entries = ListedEntries(std::move(entries));
  Share(hostPath, listing);
  return &listing;
}

}  // namespace platform
