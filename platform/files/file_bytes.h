#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/host_file.h"
#include "platform/files/read_limits.h"

namespace platform {

// The whole content of a file. Throws Error "Cannot open file "%s". %s" when
// the file is missing or unreadable, not a regular file (a folder, a FIFO, a
// device: those are refused at once, never waited on), or larger than the
// limit (nothing beyond the limit is read).
std::string ReadFileBytes(const HostFile& file, SizeLimit limit);
// The same, nothing when the file cannot be read for any of those reasons:
// for a file that may well be missing, where an error would cost more than
// the reading, and for the player's own files.
std::optional<std::string> TryReadFileBytes(const HostFile& file, SizeLimit limit);
// The same, with what the host said of the file opened.
std::optional<std::string> TryReadFileBytes(const HostFile& file, SizeLimit limit, struct stat& info);
// The bytes of a game's file that may be missing, as a profile file may:
// nothing when it cannot be opened, but the Error of ReadFileBytes when it
// is larger than the limit, which the game's author must hear of.
std::optional<std::string> ReadPresentFileBytes(const HostFile& file, SizeLimit limit);

// Why a file could not be opened, as messages say it: the host's words for
// `errorNumber`, and the player's own for what the host says too briefly.
std::string OpenFailureReason(int errorNumber, SizeLimit limit);

// Writes all the bytes to the descriptor, whatever a signal interrupts;
// false when it takes no more.
bool WriteAll(int fd, std::string_view bytes);

// Replaces the file's content as one step: the new bytes go to a temporary
// file beside it, reach the disk, and are renamed over the old file, so a
// reader sees the old content or the new, never a mix. Throws Error
// "Unable to write to %s" when that cannot be done; the old file then stays.
// What earlier replacements cut short left beside the file goes first.
void ReplaceFileBytes(const HostFile& file, std::string_view bytes);

// Writes the file's content over the old one in the file itself, for a file
// whose folder takes no new file (a temporary one to rename): the bytes reach
// the disk before it returns. Throws Error "Unable to write to %s".
void RewriteFileBytes(const HostFile& file, std::string_view bytes);

// The folder takes a new file: false on a read-only medium or without the
// permission to create one.
bool FolderTakesNewFiles(const std::filesystem::path& folder);

// The text that the host gives for a system error number, in 1251.
std::string SystemReason(int errorNumber);

}  // namespace platform
