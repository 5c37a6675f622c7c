#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/host_file.h"
#include "platform/files/read_limits.h"
#include "platform/files/regular_file.h"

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
// is larger than the limit, which the game's author must hear of. With
// links not followed, a link reads as no file (a save, which must never take
// another file's text for its own).
std::optional<std::string> ReadPresentFileBytes(const HostFile& file, SizeLimit limit, Links links = Links::Followed);

// Why a file could not be opened, as messages say it: the host's words for
// `errorNumber`, and the player's own for what the host says too briefly.
std::string OpenFailureReason(int errorNumber, SizeLimit limit);

// Writes all the bytes to the descriptor, whatever a signal interrupts;
// false when it takes no more.
bool WriteAll(int fd, std::string_view bytes);

// Replaces the file's content as one step: the new bytes go to a temporary
// file beside it, reach the disk, and are renamed over the old file, so a
// reader sees the old content or the new, never a mix. A link in the file's
// place is replaced itself: nothing is written where it leads. Throws Error
// "Unable to write to %s" when that cannot be done; the old file then stays.
// What earlier replacements cut short left beside the file goes first.
void ReplaceFileBytes(const HostFile& file, std::string_view bytes);

// The same for one of the player's own files (the found faces, the display
// choice), in folders made as needed: whatever stands in its place but a
// folder (a FIFO, a device, a link, a read-only file) is replaced, never
// written into. False when it cannot be done.
bool ReplaceOwnFileBytes(const std::filesystem::path& path, std::string_view bytes);

// The folder takes a new file: false on a read-only medium or without the
// permission to create one.
bool FolderTakesNewFiles(const std::filesystem::path& folder);

// The text that the host gives for a system error number, in 1251.
std::string SystemReason(int errorNumber);

}  // namespace platform
