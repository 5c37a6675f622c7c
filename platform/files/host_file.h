#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A file as the game asked for it and where it lies on the host. Messages
// name the file as it was asked for; the host path is for the system calls.
struct HostFile {
  std::filesystem::path path;
  std::string name;  // Windows-1251
  // Its folder's listing, read in this step of the game, lacks it: a read
  // finds no such file without asking the host (see NameResolver).
  bool absent = false;
};

// The file's name expanded to a full path, as some of the games' platform's messages
// show it: a relative name is put after the working directory.
std::string ExpandedName(const HostFile& file);

}  // namespace platform
