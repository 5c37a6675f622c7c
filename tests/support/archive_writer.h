#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// An entry of an archive that a test makes.
struct ArchiveEntry {
  std::string name;  // the bytes the archive holds
  std::string data;  // a file's bytes; a link's target
  enum Kind { File, Folder, Link } kind = File;
};

// Writes an archive with libarchive's own writer: `format` is "zip" or
// "7zip", `options` the writer's ("zip:hdrcharset=UTF-8" flags the names
// as UTF-8). With `utf8Names` the names are written as UTF-8 text, else as
// the bytes they are. Throws std::runtime_error with libarchive's words.
void WriteArchive(const std::filesystem::path& file, const char* format, const std::vector<ArchiveEntry>& entries,
                  bool utf8Names, const char* options = nullptr);

// UTF-8 text of a u8 literal, as the host names files.
inline std::string U8(std::u8string_view text) { return {reinterpret_cast<const char*>(text.data()), text.size()}; }

}  // namespace testing_support
