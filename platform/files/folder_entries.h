#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// What a folder's listing tells of an entry; Unknown where the file system
// does not tell (then only stat() can).
enum class EntryKind { Unknown, File, Folder, Other };

// Calls `entry` with the name and kind of each entry of the folder at `path` but "."
// and ".."; false when the folder cannot be read. Unlike opendir(), it takes
// no memory for each folder: a game checker lists ten thousand of them, and
// an allocation of a folder buffer each time makes the C library sort its
// free memory anew each time.
bool ForEachFolderEntry(const std::string& path,
                        const std::function<void(std::string_view name, EntryKind kind)>& entry);

}  // namespace platform
