#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/host_file.h"
#include "platform/files/profile_text.h"

namespace platform {

// A profile file on disk. It is read once when opened; a file that is
// missing or cannot be read reads as an empty one, so every key gives its
// default. Each write goes to disk at once.
class ProfileFile {
 public:
  explicit ProfileFile(HostFile file);

  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // The caller's default unless the value reads as a whole number.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
  const ProfileText& Text() const { return text_; }

  // Throws Error "Unable to write to %s" when the file cannot be written; the
  // file on disk then stays as it was.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  // Makes many writes and puts the result on disk as one step, so that the
  // file never holds some of them without the others.
  void WriteAll(const std::function<void(ProfileText& text)>& edits);

 private:
  HostFile file_;
  ProfileText text_;
};

}  // namespace platform
