/*
 * Answers questions about host paths with fresh stat calls that follow links, and derives the
 * user's folders from the environment at each call, keeping nothing between calls.
 */
#include "platform/files/file_status.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

std::optional<FileStatus> StatusOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileStatus{static_cast<int64_t>(info.st_size), S_ISDIR(info.st_mode),
                    static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                    S_ISREG(info.st_mode)};
}

bool LeadsToItself(const std::filesystem::path& path) {
  struct stat info {};
  // The error number counts only after a failed stat: a success may leave an older one in place.
  return ::stat(path.c_str(), &info) != 0 && errno == ELOOP;
}

namespace {

// A folder of the desktop's rules: the variable when it holds an absolute
// path, else the default under the home folder.
std::filesystem::path XdgFolder(const char* variable, const char* underHome) {
  const char* given = std::getenv(variable);
  // An unset, empty or relative value falls to the default: with HOME=/home/u, "data" gives
  // /home/u/.local/share for UserDataFolder.
  if (given && given[0] == '/') return given;
  return HomeFolder() / underHome;
}

}  // namespace

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && home[0] ? home : "/";
}

std::filesystem::path UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path UserCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

bool IsRunnableFile(const std::filesystem::path& path) {
  struct stat info {};
  // X_OK alone is not enough: a folder that may be searched passes it too.
  return ::access(path.c_str(), X_OK) == 0 && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace platform
