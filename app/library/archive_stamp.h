#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the unpacked copy of an archive keeps of the archive it came from,
// in a hidden file of the player's own at the copy's top: the copy is of
// the archive as it is while the archive's size and time are those.
struct ArchiveStamp {
  std::string archive;  // its absolute path, links resolved
  int64_t size = 0;
  int64_t modifiedNanoseconds = 0;
  std::filesystem::path game;  // the game folder in the copy; empty for the copy's top
};

// The stamp of the copy in `folder`; nothing when it has none, or one that
// does not read as one.
std::optional<ArchiveStamp> ReadArchiveStamp(const std::filesystem::path& folder);

// Writes the stamp into `folder` whole; false when that cannot be done.
bool WriteArchiveStamp(const std::filesystem::path& folder, const ArchiveStamp& stamp);

}  // namespace app
