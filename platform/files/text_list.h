#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/host_file.h"
#include "platform/files/read_limits.h"

namespace platform {

// Cuts 8-bit text into lines: a line ends at CR LF, at a lone LF or at a lone
// CR; a line end at the very end adds no empty line; a NUL byte ends the
// text. Lines keep their tabs and blanks. No more than `most` lines are
// made and one more: a longer list is cut there, and says so by its length.
std::vector<std::string> SplitTextList(std::string_view bytes, size_t most = kListLines);
// The same lines as views of `bytes`, for a reader that keeps the bytes:
// the game checker, which reads a frame list of a million lines.
std::vector<std::string_view> TextListLines(std::string_view bytes, size_t most = kListLines);

// The lines of a file. Throws Error "Cannot open file "%s". %s" when the
// file is missing or unreadable, not a regular file, larger than a text may
// be or longer than kListLines.
std::vector<std::string> ReadTextList(const HostFile& file);

// The reason for a list longer than kListLines.
std::string TooManyLinesReason();

}  // namespace platform
