/*
 * Points four environment variables at folders under a given home, creating the folders, and
 * restores the variables on destruction. The environment is shared by the whole process, so code
 * that read a variable earlier keeps the old value.
 */
#include "user_folders.h"

#include <stdlib.h>

#include <cstddef>

namespace testing_support {
namespace {

constexpr std::array<const char*, 4> kVariables = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
// Matched by index with kVariables and saved_; the empty entry stands for the home itself.
constexpr std::array<const char*, 4> kUnderHome = {"", ".config", ".local/share", ".cache"};

}  // namespace

UserFoldersIn::UserFoldersIn(const std::filesystem::path& home) {
  for (size_t at = 0; at < kVariables.size(); ++at) {
    // Copied before setenv(), which may invalidate the pointer. An unset variable leaves the slot
    // empty, so the destructor can tell it from one set to an empty string.
    if (const char* value = std::getenv(kVariables[at])) saved_[at] = value;
    const std::filesystem::path folder = *kUnderHome[at] ? home / kUnderHome[at] : home;
    std::filesystem::create_directories(folder);
    setenv(kVariables[at], folder.c_str(), 1);
  }
}

UserFoldersIn::~UserFoldersIn() {
  for (size_t at = 0; at < kVariables.size(); ++at) {
    if (saved_[at]) {
      setenv(kVariables[at], saved_[at]->c_str(), 1);
    } else {
      unsetenv(kVariables[at]);
    }
  }
}

}  // namespace testing_support
