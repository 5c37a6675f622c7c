#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace platform {

// Opens a file for reading only when it is a regular file: a FIFO or a
// device under a game file's name would block the program or read for ever,
// and a folder opens but fails at its first read. The open itself never
// waits (a FIFO without a writer answers at once). The descriptor, closed on
// exec, or -1 with errno set: EISDIR for a folder, EINVAL for anything else
// that is not a regular file, ELOOP for a link when links are not followed.
// `info` gets what the host says of the file.
enum class Links { Followed, NotFollowed };
int OpenRegularFile(const std::filesystem::path& path, struct stat& info, Links links = Links::Followed);

}  // namespace platform
