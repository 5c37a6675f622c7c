/*
 * Builds the name of the temporary file that stands beside a target during a replacement, and
 * sweeps away such files once their process is gone. Building and parsing share one mark and one
 * layout, so a change to either must be made in both. The sweep gathers the stale paths while it
 * walks the folder and unlinks them after the walk.
 */
#include "platform/files/replacement_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files/folder_entries.h"

namespace platform {
namespace {

constexpr std::string_view kMark = ".new-";

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process that wrote the replacement file `name` of `target`, or none
// when `name` is not one.
std::optional<pid_t> Writer(std::string_view name, std::string_view target) {
  if (!name.starts_with(target) || !name.substr(target.size()).starts_with(kMark)) return std::nullopt;
  name.remove_prefix(target.size() + kMark.size());
  // For the target "a.ini", the name "a.ini.new-12-3" is down to "12-3" here: the dash is at 2 and
  // the process is 12.
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || !AllDigits(name.substr(0, dash)) || !AllDigits(name.substr(dash + 1))) {
    return std::nullopt;
  }
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  // Digits too many for a pid_t fail here; 0 is refused because kill() would take it for the
  // caller's own process group.
  if (error != std::errc() || end != name.data() + dash || pid <= 0) return std::nullopt;
  return pid;
}

// Signal 0 only asks whether the process exists. EPERM means a live process of another user, so
// ESRCH alone counts as gone.
bool Gone(pid_t pid) { return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string ReplacementName(const std::filesystem::path& target, pid_t pid, unsigned n) {
  return std::string(target.native()).append(kMark).append(std::to_string(pid)).append("-").append(std::to_string(n));
}

void RemoveInterruptedReplacements(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  const std::string targetName = target.filename().native();
  std::vector<std::filesystem::path> stale;
  ForEachFolderEntry(folder.native(), [&](std::string_view name, EntryKind kind) {
    if (kind != EntryKind::File && kind != EntryKind::Unknown) return;
    const std::optional<pid_t> writer = Writer(name, targetName);
    if (writer && Gone(*writer)) stale.push_back(folder / name);
  });
  for (const std::filesystem::path& file : stale) {
    // lstat() does not follow links, so a symbolic link under such a name stays.
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(file.c_str());
  }
}

}  // namespace platform
