#include "engine/file_services.h"

#include <algorithm>
#include <limits>

#include "platform/files/file_status.h"

namespace engine {

int32_t FileSizeOf(const platform::HostFile& file) {
  if (file.absent) return -1;
  const auto status = platform::StatusOf(file.path);
  if (!status) return -1;
  if (status->folder) return 0;
  return static_cast<int32_t>(std::min<int64_t>(status->size, std::numeric_limits<int32_t>::max()));
}

bool FileExists(const platform::HostFile& file) {
  if (file.absent) return false;
  const auto status = platform::StatusOf(file.path);
  return status && !status->folder;
}

// Most names have no tab: they are copied whole, which a frame list of a
// million lines asks for a million times.
std::string StripTabs(std::string_view text) {
  std::string out(text);
  if (text.find('\t') != std::string_view::npos) std::erase(out, '\t');
  return out;
}

}  // namespace engine
