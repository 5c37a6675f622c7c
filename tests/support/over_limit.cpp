/*
 * Copies the demo and pushes one file of the copy just past a reading limit. OverLimits() pairs
 * each file with the words expected about it and a function that makes it too large or too long;
 * CopyDemoOverLimit() copies first and then runs that function on the file. The demo itself is
 * left unchanged.
 */
#include "over_limit.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/files/read_limits.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// One byte past the limit is the smallest size over it: 16 MiB becomes 16,777,217 bytes.
// resize_file() needs an existing file and keeps its old content at the start.
void JustOver(const fs::path& file, uint64_t bytes) { fs::resize_file(file, bytes + 1); }

void PictureOver(const fs::path& file) { JustOver(file, platform::kPictureLimit.bytes); }

void TextOver(const fs::path& file) { JustOver(file, platform::kTextLimit.bytes); }

// Lines cannot be sparse: a NUL byte ends a list. One LF each keeps the file
// at a megabyte.
void LinesOver(const fs::path& file) {
  // Appending keeps the lines already there, and the added ones alone exceed the limit, whatever
  // the file held.
  std::ofstream(file, std::ios::binary | std::ios::app) << std::string(platform::kListLines + 1, '\n');
}

}  // namespace

const std::vector<OverLimit>& OverLimits() {
  static const std::vector<OverLimit> cases = {
      {"a picture of the first frame", u8"Кадры\\Пристань\\фон.jpg", u8"/Кадры/Пристань/фон.jpg",
       u8"than 64 MiB, the most the player reads of a picture", true, PictureOver},
      {"a profile file of the first frame", u8"Кадры\\Пристань\\диалог.ini", u8"Кадры\\Пристань\\диалог.ini",
       u8"than 16 MiB, the most the player reads of a profile file or a list", true, TextOver},
      {"the variable names", u8"Переменные.txt", u8"Переменные.txt",
       u8"than 16 MiB, the most the player reads of a profile file or a list", true, TextOver},
      {"the frame list", u8"Кадры.txt", u8"Кадры.txt",
       u8"than 16 MiB, the most the player reads of a profile file or a list", true, TextOver},
      {"a frame list of too many lines", u8"Кадры.txt", u8"Кадры.txt",
       u8"than 1,000,000 lines, the most the player reads of a list", true, LinesOver},
      {"a random list of too many lines", u8"Кадры\\Трактир\\Рандом_Ответ 1.txt",
       u8"Кадры\\Трактир\\Рандом_Ответ 1.txt", u8"than 1,000,000 lines, the most the player reads of a list", false,
       LinesOver},
  };
  return cases;
}

void CopyDemoOverLimit(const fs::path& demo, const fs::path& game, const OverLimit& over) {
  // Without an overwrite option, copying throws on a file that already exists in `game`.
  fs::copy(demo, game, fs::copy_options::recursive);
  std::u8string relative(over.file);
  // A backslash is an ordinary character in a POSIX file name, so without this the whole string
  // would name one file in the top folder.
  std::ranges::replace(relative, u8'\\', u8'/');
  over.make(game / fs::path(relative));
}

}  // namespace testing_support
