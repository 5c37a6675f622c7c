/*
 * Puts game names into the host's form and prefixes the working directory to relative ones.
 */
#include "platform/files/host_file.h"

#include <algorithm>

#include "platform/text/cp1251.h"

namespace platform {

std::string HostFormName(std::string_view gameName) {
  std::string name(gameName);
  std::ranges::replace(name, '\\', '/');
  return name;
}

std::string ExpandedName(const HostFile& file) {
  if (file.name.starts_with('/')) return file.name;
  std::error_code error;
  std::string folder = Utf8ToCp1251(std::filesystem::current_path(error).native());
  // The root already ends with a slash; an empty path, left by an error, becomes "/".
  if (!folder.ends_with('/')) folder += '/';
  return folder.append(HostFormName(file.name));
}

}  // namespace platform
