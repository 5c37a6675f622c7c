#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/check_report.h"
#include "engine/game_files.h"
#include "platform/files/file_status.h"
#include "platform/files/host_file.h"

namespace engine {

// The game's files as the checker reads them: found by the player's own
// resolver, each text read once and checked on the way for the code page and
// the line ends the game's tools expect. Every name looked up is remembered,
// so that the files nothing reads can be told afterwards, with what the host
// said of it: a name asked again costs no system call.
class CheckedFiles {
 public:
  CheckedFiles(GameFiles& files, CheckReport& report);

  // Notes a name that matches the file on disk only without regard to letter case.
  platform::HostFile Find(std::string_view name);
  // A file, not a folder.
  bool Exists(std::string_view name);
  bool IsFolder(std::string_view name);
  // The file's size, -1 when it is missing, 0 for a folder (as FileSizeOf).
  int64_t SizeOf(std::string_view name);
  // The bytes of a text or profile file; nothing when there is no such file.
  // A file that exists but cannot be read is an error and reads as empty.
  std::optional<std::string> ReadText(std::string_view name);
  // Whether the game looked up that name (letter case aside).
  bool WasLookedUp(std::string_view name) const;
  // Forgets the names looked up so far: a frame's files are asked for only
  // while the frame is checked, and a large game would otherwise keep them all.
  void Forget();

  GameFiles& Files() { return files_; }
  CheckReport& Report() { return report_; }

 private:
  void CheckCodePage(std::string_view name, std::string_view bytes);
  void CheckLineEnds(std::string_view name, std::string_view bytes);

  struct Entry {
    platform::HostFile file;
    std::optional<platform::FileStatus> status;
  };
  Entry& Look(std::string_view name);

  GameFiles& files_;
  CheckReport& report_;
  std::unordered_map<std::string, Entry> entries_;  // by the name as asked
  std::unordered_set<std::string> lookedUp_;        // small letters
};

// The line (from 1) on which a byte of the text lies.
int LineOfByte(std::string_view bytes, size_t offset);

}  // namespace engine
