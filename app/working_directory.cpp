/*
 * Looks up the working directory without throwing and builds absolute paths on it, asking for it
 * only when a path is relative.
 */
#include "app/working_directory.h"

#include <system_error>

namespace app {

std::optional<std::filesystem::path> WorkingDirectory(std::ostream& err) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  if (!error) return folder;
  err << "kadry: the working directory is gone (" << error.message() << ")\n";
  return std::nullopt;
}

std::optional<std::filesystem::path> AbsolutePath(const std::filesystem::path& path, std::ostream& err) {
  if (path.empty() || path.is_absolute()) return path;
  const std::optional<std::filesystem::path> folder = WorkingDirectory(err);
  if (!folder) return std::nullopt;
  // Joined as text, with dots kept: "../a" in /x/y gives /x/y/../a.
  return *folder / path;
}

}  // namespace app
