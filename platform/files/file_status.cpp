#include "platform/files/file_status.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<FileStatus> StatusOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileStatus{static_cast<int64_t>(info.st_size), S_ISDIR(info.st_mode)};
}

bool IsRunnableFile(const std::filesystem::path& path) {
  struct stat info {};
  return ::access(path.c_str(), X_OK) == 0 && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace platform
