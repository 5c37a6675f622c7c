#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A file as the game asked for it and where it lies on the host. Messages
// name the file as it was asked for; the host path is for the system calls.
struct HostFile {
  std::filesystem::path path;
  std::string name;  // Windows-1251
};

// The file's name expanded to a full path, as some of the original's messages
// show it: a relative name is put after the working directory.
std::string ExpandedName(const HostFile& file);

}  // namespace platform
