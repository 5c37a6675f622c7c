/*
 * Keeps the full screen choice and the scale as two key=value lines in a small file. RecallDisplay
 * starts from a default choice and changes only what a readable line gives, by the same keys
 * RememberDisplay writes; WithCommandLine then lays the given options over the result.
 */
#include "app/display_memory.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/files/file_bytes.h"
#include "platform/files/file_status.h"

namespace app {
namespace {

constexpr const char* kFullScreenKey = "fullscreen=";
constexpr const char* kScaleKey = "scale=";

// The result points into the caller's text, so it is good only while that line is unchanged.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::filesystem::path DisplayMemoryFile() { return platform::UserConfigFolder() / "kadry" / "display.ini"; }

platform::DisplayChoice RecallDisplay(const std::filesystem::path& file) {
  platform::DisplayChoice choice;
  const std::optional<std::string> bytes =
      platform::TryReadFileBytes({file, file.string()}, platform::kDisplayChoiceLimit);
  if (!bytes) return choice;
  std::istringstream lines(*bytes);
  // Lines may come in any order, unknown ones are passed over, and the last valid one of a key
  // wins.
  for (std::string line; std::getline(lines, line);) {
    const std::string_view text = Trimmed(line);
    if (text.starts_with(kFullScreenKey)) {
      choice.fullScreen = text.substr(std::char_traits<char>::length(kFullScreenKey)) == "1";
    } else if (text.starts_with(kScaleKey)) {
      const std::string_view value = text.substr(std::char_traits<char>::length(kScaleKey));
      double scale = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
      // The number must fill the whole value: "1.5x" stops at the x and is ignored. NaN is refused
      // because clamp would let it through; an infinity is clamped to a limit.
      if (error == std::errc() && end == value.data() + value.size() && !std::isnan(scale)) {
        choice.scale = std::clamp(scale, platform::kSmallestScale, platform::kLargestScale);
      }
    }
  }
  return choice;
}

bool RememberDisplay(const std::filesystem::path& file, const platform::DisplayChoice& choice) {
  char scale[32];
  // Writes the shortest form that reads back as the same double, whatever the locale; 32
  // characters are enough for any.
  const auto written = std::to_chars(scale, scale + sizeof scale, choice.scale);
  return platform::ReplaceOwnFileBytes(file, std::string(kFullScreenKey) + (choice.fullScreen ? "1" : "0") + "\n" +
                                                 kScaleKey + std::string(scale, written.ptr) + "\n");
}

platform::DisplayChoice WithCommandLine(platform::DisplayChoice remembered, const CommandLine& options) {
  if (options.fullScreen) remembered.fullScreen = *options.fullScreen;
  if (options.scale) remembered.scale = *options.scale;
  return remembered;
}

}  // namespace app
