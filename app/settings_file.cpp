/*
 * Turns the player's settings into sectioned key=value text and back, and merges in choices from
 * the old display file and the command line. Reading goes from bytes through a parsed profile to a
 * settings struct, with each value given a fallback or brought into range on the way. Writing
 * builds the whole text in memory, then replaces the file. The section and key names are shared by
 * both directions, so a renamed key would make values in existing files read as missing.
 */
#include "app/settings_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/files/file_bytes.h"
#include "platform/files/file_status.h"
#include "platform/files/profile_text.h"

namespace app {
namespace {

// The file's sections and keys.
constexpr const char* kDisplay = "display";
constexpr const char* kFullScreen = "fullscreen";
constexpr const char* kScale = "scale";
constexpr const char* kSound = "sound";
constexpr const char* kMusic = "music";
constexpr const char* kSounds = "sounds";
constexpr const char* kMute = "mute";
constexpr const char* kPictures = "pictures";
constexpr const char* kCache = "cache";

// The whole value must be a number: "1.5" is taken, "1.5x" gives no scale. NaN is refused by hand
// because it compares false with both bounds, so clamping would let it through.
std::optional<double> ScaleOf(const std::string& value) {
  double scale = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
  if (error != std::errc() || end != value.data() + value.size() || std::isnan(scale)) return std::nullopt;
  return std::clamp(scale, platform::kSmallestScale, platform::kLargestScale);
}

// to_chars ignores the locale and writes the shortest digits that read back as the same double, so
// 1.5 becomes "1.5" and ScaleOf recovers it exactly. Such text fits well within 32 characters. It
// is not null-terminated, hence the end pointer.
std::string ScaleText(double scale) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, scale);
  return {text, written.ptr};
}

std::optional<std::string> Bytes(const std::filesystem::path& file) {
  return platform::TryReadFileBytes({file, file.string()}, platform::kSettingsLimit);
}

void AppendLine(std::string& text, const char* key, const std::string& value) {
  text.append(key).append("=").append(value).append("\n");
}

void AppendSection(std::string& text, const char* section) { text.append("[").append(section).append("]\n"); }

// Only 1 switches a flag on; any other number reads as off. Volumes go through SteppedVolume, with
// the loudest as the fallback.
ui::PlayerSettings FromText(const platform::ProfileText& text) {
  ui::PlayerSettings settings;
  settings.display.fullScreen = text.ReadInteger(kDisplay, kFullScreen, 0) == 1;
  settings.display.scale = ScaleOf(text.ReadString(kDisplay, kScale, ""));
  settings.volumes.music = sound::SteppedVolume(text.ReadInteger(kSound, kMusic, sound::kLoudest));
  settings.volumes.sounds = sound::SteppedVolume(text.ReadInteger(kSound, kSounds, sound::kLoudest));
  settings.volumes.muted = text.ReadInteger(kSound, kMute, 0) == 1;
  // A negative size becomes 0, which turns the picture cache off, and one above the largest is cut
  // to it.
  settings.pictureCacheMiB =
      std::clamp(text.ReadInteger(kPictures, kCache, ui::kDefaultPictureCacheMiB), 0, ui::kLargestPictureCacheMiB);
  return settings;
}

// The display choice as the old file kept it: "fullscreen=" and "scale="
// lines with no section.
platform::DisplayChoice OldDisplayChoice(const std::string& bytes) {
  // A section heading put in front lets the same parser read the old lines. The other settings in
  // the result are defaults, so just the display part is returned.
  std::string text;
  AppendSection(text, kDisplay);
  text.append(bytes);
  return FromText(platform::ProfileText(std::move(text))).display;
}

ui::PlayerSettings SettingsOf(const std::optional<std::string>& bytes) {
  return bytes ? FromText(platform::ProfileText(*bytes)) : ui::PlayerSettings{};
}

}  // namespace

std::filesystem::path SettingsFile() { return platform::UserConfigFolder() / "kadry" / "settings.ini"; }

std::filesystem::path OldDisplayFile() { return platform::UserConfigFolder() / "kadry" / "display.ini"; }

ui::PlayerSettings ReadSettings(const std::filesystem::path& file) { return SettingsOf(Bytes(file)); }

// The scale line is left out when no scale is chosen, since that state has no number to write.
bool WriteSettings(const std::filesystem::path& file, const ui::PlayerSettings& settings) {
  std::string text;
  AppendSection(text, kDisplay);
  AppendLine(text, kFullScreen, settings.display.fullScreen ? "1" : "0");
  if (settings.display.scale) AppendLine(text, kScale, ScaleText(*settings.display.scale));
  text.append("\n");
  AppendSection(text, kSound);
  AppendLine(text, kMusic, std::to_string(settings.volumes.music));
  AppendLine(text, kSounds, std::to_string(settings.volumes.sounds));
  AppendLine(text, kMute, settings.volumes.muted ? "1" : "0");
  text.append("\n");
  AppendSection(text, kPictures);
  AppendLine(text, kCache, std::to_string(settings.pictureCacheMiB));
  return platform::ReplaceOwnFileBytes(file, text);
}

ui::PlayerSettings ReadSettingsCarryingOld(const std::filesystem::path& file,
                                           const std::filesystem::path& displayFile) {
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // present and does not skip the steps below.
  if (!std::filesystem::exists(std::filesystem::symlink_status(displayFile, error))) return ReadSettings(file);
  const std::optional<std::string> old = Bytes(displayFile);
  // The bytes are read apart from parsing them, because a missing file and one holding the
  // defaults would give equal settings. The old choice is carried over just in the first case.
  const std::optional<std::string> bytes = Bytes(file);
  ui::PlayerSettings settings = SettingsOf(bytes);
  if (old && !bytes) {
    settings.display = OldDisplayChoice(*old);
    // Removed only once its choice is safe in the new file.
    if (!WriteSettings(file, settings)) return settings;
  }
  // Reached also when the new file already has contents: its own display choice stands, and the
  // old file goes without being used.
  std::filesystem::remove(displayFile, error);
  return settings;
}

// Works on a copy, so the caller still has the settings as kept and can hand both sets to
// SettingsKeeper. An option not given leaves its setting alone.
ui::PlayerSettings WithCommandLine(ui::PlayerSettings kept, const CommandLine& options) {
  if (options.fullScreen) kept.display.fullScreen = *options.fullScreen;
  if (options.scale) kept.display.scale = *options.scale;
  if (options.pictureCacheMiB) kept.pictureCacheMiB = *options.pictureCacheMiB;
  if (options.musicVolume) kept.volumes.music = sound::SteppedVolume(*options.musicVolume);
  if (options.soundsVolume) kept.volumes.sounds = sound::SteppedVolume(*options.soundsVolume);
  if (options.muted) kept.volumes.muted = *options.muted;
  return kept;
}

}  // namespace app
