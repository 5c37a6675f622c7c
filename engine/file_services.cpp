#include "engine/file_services.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>

namespace engine {

int32_t FileSizeOf(const platform::HostFile& file) {
  struct stat info {};
  if (::stat(file.path.c_str(), &info) != 0) return -1;
  if (S_ISDIR(info.st_mode)) return 0;
  return static_cast<int32_t>(std::min<off_t>(info.st_size, std::numeric_limits<int32_t>::max()));
}

bool FileExists(const platform::HostFile& file) {
  struct stat info {};
  return ::stat(file.path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string StripTabs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != '\t'; });
  return out;
}

}  // namespace engine
