#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace testing_support {

// One file of a copy of the demo made just larger, or just longer, than the
// player reads of its kind. A file made larger is sparse (truncate() past
// its end), so that a test writes almost nothing.
struct OverLimit {
  const char* what;
  std::u8string_view file;  // as the game names it, backslashes between folders
  // As the player's messages name it: the end of a picture's full path in
  // the host's form, any other file as the game names it.
  std::u8string_view told;
  std::u8string_view limit;  // the words for the limit, as the checker and the player both say them
  bool readAtTheStart;       // read by New game and the first frame, not only by a click later
  void (*make)(const std::filesystem::path& file);
};

// A case for each limit: a picture, a profile file, the frame list and the
// variable names, a frame list and a random list of too many lines.
const std::vector<OverLimit>& OverLimits();

// Copies the demo to `game` and makes the case's file as it says.
void CopyDemoOverLimit(const std::filesystem::path& demo, const std::filesystem::path& game, const OverLimit& over);

}  // namespace testing_support
