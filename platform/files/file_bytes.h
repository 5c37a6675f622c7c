#pragma once

#include <string>
#include <string_view>

#include "platform/files/host_file.h"

namespace platform {

// The whole content of a file. Throws Error "Cannot open file "%s". %s" when
// the file is missing, unreadable or a folder.
std::string ReadFileBytes(const HostFile& file);

// Replaces the file's content as one step: the new bytes go to a temporary
// file beside it, reach the disk, and are renamed over the old file, so a
// reader sees the old content or the new, never a mix. Throws Error
// "Unable to write to %s" when that cannot be done; the old file then stays.
void ReplaceFileBytes(const HostFile& file, std::string_view bytes);

// The text that the host gives for a system error number, in 1251.
std::string SystemReason(int errorNumber);

}  // namespace platform
