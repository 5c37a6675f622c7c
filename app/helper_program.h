#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Where a program that ships with the player lives: beside the running
// program in the build tree, in the library-executables folder once
// installed (KADRY_HELPERS_FROM_BIN, relative to the program's own folder).
// The first of the two that exists; the installed place when neither does,
// so that the failure names where it was looked for.
std::filesystem::path HelperProgram(std::string_view name);

struct HelperResult {
  bool succeeded = false;  // started, and exited with status 0
  std::string errors;      // what it wrote to standard error, or why it did not start
};

// Runs `program` with `arguments`, `input` on its standard input and its
// standard output thrown away, and waits for it. The child starts from a fresh image (posix_spawn), so that it
// inherits no lock another thread of this process held.
HelperResult RunHelper(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       std::string_view input);

}  // namespace app
