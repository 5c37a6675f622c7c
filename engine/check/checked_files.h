#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/check/check_report.h"
#include "engine/game_files.h"
#include "platform/files/file_status.h"
#include "platform/files/host_file.h"
#include "platform/files/read_limits.h"
#include "platform/text/near_names.h"

namespace engine {

// The game's files as the checker reads them: found by the player's own
// resolver, each text read once and checked on the way for the code page and
// the line ends the game's tools expect. Every name looked up is remembered,
// so that the files nothing reads can be told afterwards, with what the host
// said of it: a name asked again costs no system call.
class CheckedFiles {
 public:
  CheckedFiles(GameFiles& files, CheckReport& report);

  // What is under a name of the game.
  enum class Presence { Missing, File, Folder, Other, LinkLoop };

  // Notes a name that matches the file on disk only without regard to letter case.
  platform::HostFile Find(std::string_view name);
  Presence PresenceOf(std::string_view name);
  // Something is under the name, though perhaps nothing the player reads.
  bool Present(std::string_view name) { return PresenceOf(name) != Presence::Missing; }
  // A file, not a folder (a FIFO or a device too, as the player's FileExists).
  bool Exists(std::string_view name);
  bool IsFolder(std::string_view name);
  // How a finding says what is under a name that is no file the player can
  // read: "is missing", "is a folder, not a regular file" and so on.
  std::string Absence(std::string_view name);
  // The file's size, -1 when it is missing, 0 for a folder (as FileSizeOf).
  int64_t SizeOf(std::string_view name);
  // The bytes of a text or profile file; nothing when there is no such
  // file, or when what is under its name cannot be read, which is an error
  // (`consequence` says what follows for the game). A text in UTF-8 is an
  // error too, and comes back in 1251, as its author meant it.
  std::optional<std::string> ReadText(std::string_view name, std::string_view consequence = kCannotRead);
  // The same cut into lines; a list longer than the player reads is an error too.
  std::optional<std::vector<std::string>> ReadList(std::string_view name, std::string_view consequence = kCannotRead);
  // Whether the game looked up that name (letter case aside).
  bool WasLookedUp(std::string_view name) const;
  // A name on disk beside the missing `name` that is a slip of the keyboard
  // away from it (at most two letters off), which the game reads by no other
  // name: neither one it looked up, nor one `readAsItself` says the game
  // reads, nor one that differs from it only in digits (Изображение_0.jpg
  // beside Изображение_1.jpg). That name counts as looked up from then on,
  // for the fault is told once, with its fix.
  std::optional<platform::NearName> NearMiss(std::string_view name,
                                             const std::function<bool(const std::string&)>& readAsItself);

  GameFiles& Files() { return files_; }
  CheckReport& Report() { return report_; }

  static constexpr std::string_view kCannotRead = "the player cannot read it";

 private:
  void CheckCodePage(std::string_view name, std::string& bytes);
  void CheckLineEnds(std::string_view name, std::string_view bytes);

  struct Entry {
    platform::HostFile file;
    std::optional<platform::FileStatus> status;
    Presence presence = Presence::Missing;
  };
  Entry& Look(std::string_view name);

  GameFiles& files_;
  CheckReport& report_;
  std::unordered_map<std::string, Entry> entries_;  // by the name as asked
  std::unordered_set<std::string> lookedUp_;        // small letters
};

// Why a file is larger than the player reads, or a list longer: "is larger
// than 64 MiB, the most the player reads of a picture".
std::string TooLarge(platform::SizeLimit limit);
std::string TooLong();

// The line (from 1) on which a byte of the text lies.
int LineOfByte(std::string_view bytes, size_t offset);

}  // namespace engine
