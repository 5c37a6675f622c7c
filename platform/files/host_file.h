#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

// A game's name of a file in the host's form: its backslashes, the games'
// platform's separators, are the host's "/".
std::string HostFormName(std::string_view gameName);

// The file's name expanded to a full path in the host's form, as some of
// the games' platform's messages show it: a relative name is put after the
// working directory. A full name is in the host's form already.
std::string ExpandedName(const HostFile& file);

}  // namespace platform
