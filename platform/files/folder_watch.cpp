#include "platform/files/folder_watch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace platform {
namespace {

// What a save can do to a folder's entries and to the folder itself. A file
// renamed away (IN_MOVED_FROM) is as good as deleted for whoever read it.
constexpr uint32_t kWatched = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB |
                              IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

// A regular file of one link that was just created was opened to be
// written: its IN_CLOSE_WRITE follows once it is whole. A second link, or
// any other kind of entry, appears whole and tells nothing more.
bool BeingWritten(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
}

}  // namespace

FolderWatch::FolderWatch(std::function<void(const std::string& why)> trouble) : trouble_(std::move(trouble)) {
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) Trouble(std::string("inotify did not start: ") + std::strerror(errno));
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

void FolderWatch::Trouble(const std::string& why) {
  if (!trouble_) return;
  std::exchange(trouble_, {})(why);
}

bool FolderWatch::Watch(const std::string& folder) {
  if (fd_ < 0) return false;
  if (byPath_.contains(folder)) return true;
  const int wd = ::inotify_add_watch(fd_, folder.c_str(), kWatched);
  if (wd < 0) {
    if (errno == ENOSPC || errno == ENOMEM) {
      Trouble("the host has no inotify watch left (fs.inotify.max_user_watches) for " + folder + ": " +
              std::strerror(errno));
    }
    return false;
  }
  byPath_.emplace(folder, wd);
  byWatch_.try_emplace(wd, folder);  // the same folder under two paths is one watch
  return true;
}

void FolderWatch::Unwatch(const std::string& folder) {
  const auto found = byPath_.find(folder);
  if (found == byPath_.end()) return;
  const int wd = found->second;
  byPath_.erase(found);
  const auto other = std::ranges::find_if(byPath_, [wd](const auto& entry) { return entry.second == wd; });
  if (other != byPath_.end()) {
    byWatch_[wd] = other->first;
    return;
  }
  byWatch_.erase(wd);
  ::inotify_rm_watch(fd_, wd);
}

std::vector<std::string> FolderWatch::Watched() const {
  std::vector<std::string> folders;
  folders.reserve(byPath_.size());
  for (const auto& entry : byPath_) folders.push_back(entry.first);
  return folders;
}

// A watch the kernel ended (its folder deleted), or one whose folder moved
// and so no longer lies at its path.
void FolderWatch::Forget(int wd) {
  std::erase_if(byPath_, [wd](const auto& entry) { return entry.second == wd; });
  if (byWatch_.erase(wd) > 0) ::inotify_rm_watch(fd_, wd);
}

void FolderWatch::Told(const inotify_event& event, Changes& changes) {
  if ((event.mask & IN_Q_OVERFLOW) != 0) {
    changes.overflowed = true;
    return;
  }
  const auto folder = byWatch_.find(event.wd);
  if (folder == byWatch_.end()) return;  // a watch given up, whose last events still came
  if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) != 0) {
    changes.paths.push_back(folder->second);
    Forget(event.wd);
    return;
  }
  if ((event.mask & IN_IGNORED) != 0) {
    Forget(event.wd);
    return;
  }
  if (event.len == 0) return;
  std::string path = folder->second + "/" + event.name;
  if ((event.mask & (IN_CREATE | IN_ISDIR)) == IN_CREATE && BeingWritten(path)) return;
  changes.paths.push_back(std::move(path));
}

FolderWatch::Changes FolderWatch::TakeChanges() {
  Changes changes;
  if (fd_ < 0) return changes;
  alignas(inotify_event) char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      Told(*event, changes);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  std::unordered_set<std::string> seen;
  std::erase_if(changes.paths, [&seen](const std::string& path) { return !seen.insert(path).second; });
  return changes;
}

}  // namespace platform
