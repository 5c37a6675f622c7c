#include "platform/files/user_dirs.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/file_bytes.h"
#include "platform/files/file_status.h"
#include "platform/files/read_limits.h"

namespace platform {
namespace {

// The file is a few lines the desktop writes; anything larger is not it.
constexpr SizeLimit kUserDirsLimit{64ull << 10, "64 KiB", "the desktop's user folders"};

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kHome = "$HOME";

std::string_view TrimmedStart(std::string_view text) {
  const size_t start = text.find_first_not_of(kBlanks);
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The quoted value, its backslashes taking the character after them as it
// is; none without both quotes.
std::optional<std::string> QuotedValue(std::string_view text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string value;
  for (size_t at = 1; at < text.size(); ++at) {
    if (text[at] == '"') return value;
    if (text[at] == '\\' && at + 1 < text.size()) ++at;
    value += text[at];
  }
  return std::nullopt;
}

// The folder a line names for `key`: "$HOME" or "$HOME/..." under the home
// folder, or an absolute path. Anything else names none.
std::optional<std::filesystem::path> FolderOfLine(std::string_view line, std::string_view key) {
  line = TrimmedStart(line);
  if (!line.starts_with(key)) return std::nullopt;
  line = TrimmedStart(line.substr(key.size()));
  if (!line.starts_with('=')) return std::nullopt;
  const std::optional<std::string> value = QuotedValue(TrimmedStart(line.substr(1)));
  if (!value) return std::nullopt;
  const std::string_view path = *value;
  if (path == kHome) return HomeFolder();
  if (path.starts_with(std::string(kHome) + "/")) return HomeFolder() / path.substr(kHome.size() + 1);
  if (path.starts_with('/')) return std::filesystem::path(path);
  return std::nullopt;
}

std::optional<std::filesystem::path> FolderOfFile(std::string_view text, std::string_view key) {
  std::optional<std::filesystem::path> folder;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (auto named = FolderOfLine(text.substr(start, end - start), key)) folder = std::move(named);
    start = end + 1;
  }
  return folder;
}

}  // namespace

std::filesystem::path UserPicturesFolder() {
  const std::filesystem::path file = UserConfigFolder() / "user-dirs.dirs";
  const std::optional<std::string> text = TryReadFileBytes({file, file.string()}, kUserDirsLimit);
  std::optional<std::filesystem::path> folder;
  if (text) folder = FolderOfFile(*text, "XDG_PICTURES_DIR");
  return folder ? *folder : HomeFolder() / "Pictures";
}

}  // namespace platform
