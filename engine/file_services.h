#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/host_file.h"

namespace engine {

// The size of a file in bytes, or -1 when there is no such entry. Every kind
// of entry counts; a folder has size 0. Sizes beyond the 32-bit range read as
// the largest 32-bit size, so a huge file never looks empty or missing.
int32_t FileSizeOf(const platform::HostFile& file);

// A file of that name exists; a folder does not count.
bool FileExists(const platform::HostFile& file);

// The text without its tab characters: frame names may hold tabs, which never
// count when a name becomes a folder or is compared.
std::string StripTabs(std::string_view text);

}  // namespace engine
