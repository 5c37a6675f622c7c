/*
 * Answers reads from the text parsed at construction and passes each write through WriteAll, which
 * changes the file first and the copy in memory after it.
 */
#include "platform/files/profile_file.h"

#include <utility>

#include "platform/files/file_bytes.h"

namespace platform {
namespace {

ProfileText ReadProfileText(const HostFile& file) {
  return ProfileText(ReadPresentFileBytes(file, kTextLimit).value_or(""));
}

}  // namespace

// The text is read through file_, since the parameter has been moved from by then; file_ must
// therefore stay declared before text_.
ProfileFile::ProfileFile(HostFile file) : file_(std::move(file)), text_(ReadProfileText(file_)) {}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  return text_.ReadString(section, key, defaultValue);
}

int32_t ProfileFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
  return text_.ReadInteger(section, key, defaultValue);
}

void ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  WriteAll([&](ProfileText& text) { text.WriteString(section, key, value); });
}

void ProfileFile::WriteAll(const std::function<void(ProfileText& text)>& edits) {
  // The edits go to a copy that becomes text_ only once the file is replaced: if either step
  // throws, reads still give the old values.
  ProfileText edited = text_;
  edits(edited);
  ReplaceFileBytes(file_, edited.bytes());
  text_ = std::move(edited);
}

void ProfileFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

}  // namespace platform
