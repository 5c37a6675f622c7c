#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/host_file.h"

namespace platform {

// Cuts 8-bit text into lines: a line ends at CR LF, at a lone LF or at a lone
// CR; a line end at the very end adds no empty line; a NUL byte ends the
// text. Lines keep their tabs and blanks.
std::vector<std::string> SplitTextList(std::string_view bytes);

// The lines of a file. Throws Error "Cannot open file "%s". %s" when the
// file is missing or unreadable, or not a regular file.
std::vector<std::string> ReadTextList(const HostFile& file);

}  // namespace platform
