/*
 * Probes numbered names in turn until one is unused; nothing is created, so the name is free only
 * as of that check.
 */
#include "platform/files/free_name.h"

#include <system_error>

namespace platform {
namespace {

bool Taken(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::symlink_status(file, error).type();
  // A failed status gives none; counting it as taken would keep FreeName numbering without end.
  return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

}  // namespace

std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& stem,
                               const std::string& extension) {
  std::filesystem::path file = folder / (stem + extension);
  for (int number = 2; Taken(file); ++number) {
    std::string name = stem;
    name.append(" (").append(std::to_string(number)).append(")").append(extension);
    file = folder / name;
  }
  return file;
}

}  // namespace platform
