/*
 * Saves and reads back a stamp as four key=value lines in a fixed order: size, modified, game,
 * archive. ReadArchiveStamp takes lines off the front of one shared view, so its calls must follow
 * the order in which WriteArchiveStamp appends them. One missing or malformed line makes the whole
 * stamp absent.
 */
#include "app/library/archive_stamp.h"

#include <charconv>
#include <string_view>

#include "platform/files/file_bytes.h"
#include "platform/files/read_limits.h"

namespace app {
namespace {

constexpr const char* kStampFile = ".kadry-archive";
constexpr std::string_view kSizeKey = "size=";
constexpr std::string_view kModifiedKey = "modified=";
constexpr std::string_view kGameKey = "game=";
// The last line, whose value runs to the end: the path may hold any byte.
constexpr std::string_view kArchiveKey = "archive=";

// The value of the line that starts with `key`, the line taken off `text`.
std::optional<std::string_view> TakeLine(std::string_view& text, std::string_view key) {
  // With the key "size=", the text "size=12\nmodified=5\n" gives "12" and leaves "modified=5\n".
  // On a mismatch the text stays as it was.
  const size_t end = text.find('\n');
  if (!text.starts_with(key) || end == std::string_view::npos) return std::nullopt;
  const std::string_view value = text.substr(key.size(), end - key.size());
  text.remove_prefix(end + 1);
  return value;
}

std::optional<int64_t> Number(std::optional<std::string_view> text) {
  int64_t number = 0;
  if (!text) return std::nullopt;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  // The number must fill the whole value, so an empty one or "12x" is refused.
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return number;
}

}  // namespace

std::optional<ArchiveStamp> ReadArchiveStamp(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kStampFile;
  const std::optional<std::string> bytes =
      platform::TryReadFileBytes({file, file.string()}, platform::kArchiveStampLimit);
  if (!bytes) return std::nullopt;
  std::string_view text = *bytes;
  const std::optional<int64_t> size = Number(TakeLine(text, kSizeKey));
  const std::optional<int64_t> modified = Number(TakeLine(text, kModifiedKey));
  const std::optional<std::string_view> game = TakeLine(text, kGameKey);
  // The closing line break shows that the archive line was not cut short. Only that one is removed
  // below, so line breaks within the path survive.
  if (!size || !modified || !game || !text.starts_with(kArchiveKey) || !text.ends_with('\n')) return std::nullopt;
  text.remove_prefix(kArchiveKey.size());
  text.remove_suffix(1);
  // The views point into bytes, which ends with this call, so the stamp takes copies.
  return ArchiveStamp{std::string(text), *size, *modified, std::filesystem::path(*game)};
}

bool WriteArchiveStamp(const std::filesystem::path& folder, const ArchiveStamp& stamp) {
  std::string text(kSizeKey);
  text.append(std::to_string(stamp.size)).append("\n").append(kModifiedKey);
  text.append(std::to_string(stamp.modifiedNanoseconds)).append("\n").append(kGameKey);
  text.append(stamp.game.string()).append("\n").append(kArchiveKey).append(stamp.archive).append("\n");
  return platform::ReplaceOwnFileBytes(folder / kStampFile, text);
}

}  // namespace app
