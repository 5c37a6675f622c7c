#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace platform {

// What an archive may hold before it is refused as hostile: a game has a
// few thousand files of a few megabytes; a "zip bomb" unpacks to far more
// than it holds.
struct ArchiveLimits {
  size_t entries = 100000;
  uint64_t bytes = uint64_t{8} << 30;
  // The most an entry may unpack to for each byte of the archive that its
  // data took, past the slack: a small entry may take less than a byte.
  uint64_t ratio = 1000;
  uint64_t slack = uint64_t{1} << 20;
};

// Unpacks a zip, 7z or rar archive (through libarchive) into `target`,
// which must not exist yet. The names inside are read as their packer wrote
// them (archive_names.h) and written in UTF-8. Everything goes first into a
// folder beside `target`, which takes its name only once the whole archive
// has unpacked: a refused or broken archive leaves nothing behind. Refused,
// with platform::Error saying why: a name that is absolute or steps up
// (".."), a link or any entry that is neither a file nor a folder, and an
// archive past `limits`.
void UnpackArchive(const std::filesystem::path& archive, const std::filesystem::path& target,
                   const ArchiveLimits& limits = {});

}  // namespace platform
