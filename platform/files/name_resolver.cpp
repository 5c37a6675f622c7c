#include "platform/files/name_resolver.h"

#include <dirent.h>

#include <ctime>
#include <memory>

#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"

namespace platform {
namespace {

// File times tick coarsely: a folder changed again within the same tick keeps
// its modification time. A listing read this long after its folder's last
// change cannot miss a later change.
constexpr time_t kSettleSeconds = 1;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The components of a game name as Windows walks them.
std::vector<std::string> SplitComponents(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  std::vector<std::string> components;
  size_t pos = 0;
  while (pos <= name.size()) {
    size_t end = pos;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    std::string_view component = name.substr(pos, end - pos);
    pos = end + 1;
    if (component == ".") continue;
    if (component == "..") {
      if (!components.empty() && components.back() != "..") {
        components.pop_back();
      } else {
        components.emplace_back("..");
      }
      continue;
    }
    while (!component.empty() && (component.back() == ' ' || component.back() == '.')) component.remove_suffix(1);
    if (!component.empty()) components.emplace_back(component);
  }
  return components;
}

void AppendComponent(std::string& path, std::string_view component) {
  if (!path.empty() && path.back() != '/') path += '/';
  path += component;
}

void AppendUnresolved(std::string& path, const std::vector<std::string>& components, size_t from) {
  for (size_t i = from; i < components.size(); ++i) AppendComponent(path, Cp1251ToUtf8(components[i]));
}

// Of two entries with the same 1251 name, one named in UTF-8 wins over one
// named in raw 1251, then the smaller name, so the choice never depends on the
// order in which the folder lists them.
void Offer(std::unordered_map<std::string, std::string>& map, std::string key, const std::string& hostName,
           bool utf8) {
  auto [it, added] = map.try_emplace(std::move(key), hostName);
  if (added) return;
  const bool heldUtf8 = IsValidUtf8(it->second);
  if ((utf8 && !heldUtf8) || (utf8 == heldUtf8 && hostName < it->second)) it->second = hostName;
}

bool IsSettled(const timespec& modified) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec - modified.tv_sec > kSettleSeconds;
}

}  // namespace

bool NameResolver::Stamp::operator==(const Stamp& other) const {
  return device == other.device && inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
         modified.tv_nsec == other.modified.tv_nsec;
}

std::filesystem::path NameResolver::Resolve(const std::filesystem::path& base, std::string_view name) {
  std::vector<std::string> components = SplitComponents(name);
  const std::string basePath = base.empty() ? std::string(".") : base.native();
  if (components.empty()) return basePath;
  const std::string leaf = std::move(components.back());
  components.pop_back();

  FolderResult folder = ResolveFolder(basePath, components);
  Match match;
  if (folder.listing && leaf != "..") match = Find(*folder.listing, leaf);
  AppendComponent(folder.hostPath, match.hostName ? *match.hostName : Cp1251ToUtf8(leaf));
  return folder.hostPath;
}

NameResolver::FolderResult NameResolver::ResolveFolder(const std::string& base,
                                                        const std::vector<std::string>& folders) {
  std::string key = base;
  for (const std::string& folder : folders) (key += '\\') += folder;

  if (auto known = routes_.find(key); known != routes_.end() && StillValid(known->second)) {
    if (const Listing* listing = ListingOf(known->second.hostPath)) return {known->second.hostPath, listing};
  }
  Route route;
  FolderResult result = WalkFolder(base, folders, route);
  if (result.listing && route.settled) {
    routes_.insert_or_assign(std::move(key), std::move(route));
  } else {
    routes_.erase(key);
  }
  return result;
}

NameResolver::FolderResult NameResolver::WalkFolder(const std::string& base, const std::vector<std::string>& folders,
                                                     Route& route) {
  std::string current = base;
  const Listing* listing = ListingOf(current);
  for (size_t i = 0; i < folders.size(); ++i) {
    if (folders[i] == "..") {
      AppendComponent(current, "..");
      listing = ListingOf(current);
      continue;
    }
    const Match match = listing ? Find(*listing, folders[i]) : Match{};
    if (!match.hostName) {
      AppendUnresolved(current, folders, i);
      return {current, nullptr};
    }
    if (!match.exact) {
      route.caseBlindSteps.emplace_back(current, listing->stamp);
      route.settled = route.settled && listing->settled;
    }
    AppendComponent(current, *match.hostName);
    listing = ListingOf(current);
  }
  route.hostPath = current;
  return {current, listing};
}

bool NameResolver::StillValid(const Route& route) {
  for (const auto& [path, stamp] : route.caseBlindSteps) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    if (!(Stamp{info.st_dev, info.st_ino, info.st_mtim} == stamp)) return false;
  }
  return true;
}

const NameResolver::Listing* NameResolver::ListingOf(const std::string& hostPath) {
  struct stat info {};
  if (::stat(hostPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    listings_.erase(hostPath);
    return nullptr;
  }
  const Stamp stamp{info.st_dev, info.st_ino, info.st_mtim};
  Listing& listing = listings_[hostPath];
  if (listing.settled && listing.stamp == stamp) return &listing;

  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(hostPath.c_str()), ::closedir);
  if (!dir) {
    listings_.erase(hostPath);
    return nullptr;
  }
  listing = Listing{stamp, IsSettled(stamp.modified), {}, {}};
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string hostName = entry->d_name;
    if (hostName == "." || hostName == "..") continue;
    const bool utf8 = IsValidUtf8(hostName);
    std::optional<std::string> name1251 = utf8 ? Utf8ToCp1251Exact(hostName) : hostName;
    if (!name1251) continue;  // a character 1251 lacks: no game can name it
    Offer(listing.folded, LowerCase1251(*name1251), hostName, utf8);
    Offer(listing.exact, std::move(*name1251), hostName, utf8);
  }
  return &listing;
}

NameResolver::Match NameResolver::Find(const Listing& listing, const std::string& component) {
  if (auto it = listing.exact.find(component); it != listing.exact.end()) return {&it->second, true};
  if (auto it = listing.folded.find(LowerCase1251(component)); it != listing.folded.end()) return {&it->second, false};
  return {};
}

}  // namespace platform
