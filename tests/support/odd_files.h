#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// What a hostile or broken setup may put where the player keeps a file of
// its own: each must be ignored when read, and replaced when written.
struct OddFile {
  const char* name;
  // Makes it at `path`; `outside` is a file elsewhere that a link may lead to.
  void (*plant)(const std::filesystem::path& path, const std::filesystem::path& outside);
  bool replaceable;  // a folder is not: the user's folder is never removed
};

const std::vector<OddFile>& OddFiles();

// The text of the file outside that a link leads to, which must stay as it is.
inline const std::string kOutsideText = "the text of a file elsewhere\n";

}  // namespace testing_support
