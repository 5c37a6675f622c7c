#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

// The user's folders (HOME and the desktop's XDG folders) under `home` while
// it lasts, as a user of their own: nothing of the test's user is read or
// written. Put back as they were afterwards.
class UserFoldersIn {
 public:
  explicit UserFoldersIn(const std::filesystem::path& home);
  ~UserFoldersIn();
  UserFoldersIn(const UserFoldersIn&) = delete;
  UserFoldersIn& operator=(const UserFoldersIn&) = delete;

 private:
  std::array<std::optional<std::string>, 4> saved_;
};

}  // namespace testing_support
