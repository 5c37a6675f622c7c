#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace platform {

// The temporary file that a replacement of `target` by process `pid` writes
// before it renames it over the target: "<target>.new-<pid>-<n>".
std::string ReplacementName(const std::filesystem::path& target, pid_t pid, unsigned n);

// Removes the temporary files that replacements of `target` cut short left
// beside it (a process killed between writing and renaming): the regular
// files named as ReplacementName names them, of processes that are gone.
// Nothing else is touched, and a replacement under way in a live process
// keeps its file.
void RemoveInterruptedReplacements(const std::filesystem::path& target);

}  // namespace platform
