#include "platform/files/host_file.h"

#include "platform/text/cp1251.h"

namespace platform {

std::string ExpandedName(const HostFile& file) {
  if (file.name.starts_with('/')) return file.name;
  std::error_code error;
  std::string folder = Utf8ToCp1251(std::filesystem::current_path(error).native());
  if (!folder.ends_with('/')) folder += '/';
  return folder + file.name;
}

}  // namespace platform
