#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct inotify_event;

namespace platform {

// Tells which entries of some folders changed, through the kernel's inotify:
// a file written (told when it is closed), renamed into or out of a folder,
// created or deleted, or given new attributes, and a watched folder moved or
// deleted itself. Editors save by writing a new file and renaming it over
// the old one, which only a watch on the folder sees: folders are watched,
// never single files, and a folder's subfolders are not.
//
// A new regular file is told once it has been written and closed, not as it
// is created empty: a reader told at its creation would find it half
// written. Files that appear whole (renamed in, linked) are told at once.
//
// Not thread-safe; the descriptor may be polled on any thread.
class FolderWatch {
 public:
  // `trouble` hears once, in words for the user, why changes may go unseen:
  // inotify did not start, or the host has no watch left for a folder.
  explicit FolderWatch(std::function<void(const std::string& why)> trouble = {});
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Readable while changes wait; -1 when inotify did not start.
  int Descriptor() const { return fd_; }

  // Watches the folder at this host path; a folder watched already costs
  // nothing more. False when it cannot be watched (it is not there, it is no
  // folder, the host refuses).
  bool Watch(const std::string& folder);
  void Unwatch(const std::string& folder);
  std::vector<std::string> Watched() const;

  struct Changes {
    // Each changed entry once, as the watched folder's path as given, a
    // slash and the entry's name; a watched folder moved or deleted by its
    // own path. In the order first told.
    std::vector<std::string> paths;
    // The kernel's queue ran over and dropped changes: anything may have
    // changed.
    bool overflowed = false;
  };
  // The changes that wait, without waiting for any.
  Changes TakeChanges();

 private:
  void Told(const ::inotify_event& event, Changes& changes);
  void Forget(int wd);
  void Trouble(const std::string& why);

  int fd_ = -1;
  std::unordered_map<std::string, int> byPath_;
  std::unordered_map<int, std::string> byWatch_;
  std::function<void(const std::string&)> trouble_;
};

}  // namespace platform
