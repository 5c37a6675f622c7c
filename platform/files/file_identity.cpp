/*
 * Turns a stat result into an identity for a regular file, withheld while the file's newest time
 * is too recent; the path overload only asks the host and hands over.
 */
#include "platform/files/file_identity.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>

namespace platform {
namespace {

// Longer than a tick of the clock that stamps file times (1 to 10 ms).
constexpr int64_t kSettledAfterNs = 50'000'000;

int64_t Nanoseconds(const timespec& time) { return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

}  // namespace

std::optional<FileIdentity> SettledIdentityOf(const HostFile& file) {
  struct stat info {};
  if (::stat(file.path.c_str(), &info) != 0) return std::nullopt;
  return SettledIdentityOf(info);
}

std::optional<FileIdentity> SettledIdentityOf(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const int64_t modified = Nanoseconds(info.st_mtim);
  const int64_t changed = Nanoseconds(info.st_ctim);
  // The later time decides, as a modified time can be set back: a change 20 ms ago gives none, 60
  // ms ago an identity.
  if (Nanoseconds(now) - std::max(modified, changed) < kSettledAfterNs) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino, info.st_size, modified, changed};
}

}  // namespace platform
