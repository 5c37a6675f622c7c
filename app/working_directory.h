#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace app {

// The working directory; none, after telling `err`, when it is gone (removed
// while the program was started from it). A program started there goes on
// only where it needs no name relative to it.
std::optional<std::filesystem::path> WorkingDirectory(std::ostream& err);

// `path` made absolute (an empty path stays empty); none, after telling
// `err`, when it is relative and the working directory is gone.
std::optional<std::filesystem::path> AbsolutePath(const std::filesystem::path& path, std::ostream& err);

}  // namespace app
