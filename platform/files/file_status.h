#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

// What the host says of an entry, without following the game's rules.
struct FileStatus {
  int64_t size = 0;
  bool folder = false;
  int64_t modifiedNanoseconds = 0;
  bool regular = false;  // neither a folder nor a FIFO, a device or a socket
};

// The entry at `path`, or none when there is no such entry (or it cannot be
// reached).
std::optional<FileStatus> StatusOf(const std::filesystem::path& path);

// The entry at `path` is a link that leads through links back to itself (or
// through more of them than the host follows), so that it has no status.
bool LeadsToItself(const std::filesystem::path& path);

// A regular file that this user may run, as a shell looks for programs.
bool IsRunnableFile(const std::filesystem::path& path);

// The user's home folder: $HOME, else the root.
std::filesystem::path HomeFolder();
// The user's folder for a program's data, by the desktop's rules:
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::filesystem::path UserDataFolder();
// The user's folder for programs' settings: $XDG_CONFIG_HOME when it is an
// absolute path, else ~/.config.
std::filesystem::path UserConfigFolder();
// The user's folder for what programs keep to go faster and can make again:
// $XDG_CACHE_HOME when it is an absolute path, else ~/.cache.
std::filesystem::path UserCacheFolder();

}  // namespace platform
