#include "platform/fonts/face_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/files/file_bytes.h"
#include "platform/files/file_status.h"
#include "platform/fonts/font_aliases.h"

namespace platform {
namespace {

// The number changes whenever the way the faces are found does.
constexpr std::string_view kHeading = "kadry found faces 2";

// What fontconfig reads from the environment: where its configuration and
// the user's files are, and the language that ranks the faces.
constexpr const char* kVariables[] = {"FONTCONFIG_FILE",
                                      "FONTCONFIG_PATH",
                                      "FONTCONFIG_SYSROOT",
                                      "HOME",
                                      "XDG_CONFIG_HOME",
                                      "XDG_DATA_HOME",
                                      "LANG",
                                      "LC_ALL",
                                      "LC_CTYPE",
                                      "FC_LANG"};

// A file's times have the grain of the kernel's clock: a change this soon
// after a reading may leave them as they were.
constexpr std::chrono::milliseconds kSettledAfter{50};

bool Keepable(std::string_view text) { return text.find_first_of("\t\n") == std::string_view::npos; }

int64_t Nanoseconds(const timespec& time) { return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

// A path's state as a line's word, and when it last changed; "-" and no time
// where there is nothing.
std::pair<std::string, std::optional<int64_t>> StateOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {"-", std::nullopt};
  std::ostringstream state;
  state << info.st_dev << ':' << info.st_ino << ':' << info.st_size << ':' << Nanoseconds(info.st_mtim) << ':'
        << Nanoseconds(info.st_ctim);
  return {state.str(), std::max(Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim))};
}

std::optional<std::pair<std::string, FaceFile>> ParseFace(std::string_view rest) {
  const size_t flagsEnd = rest.find('\t');
  const size_t pathEnd = flagsEnd == std::string_view::npos ? flagsEnd : rest.find('\t', flagsEnd + 1);
  if (pathEnd == std::string_view::npos || flagsEnd != 2) return std::nullopt;
  // Only what a save writes is taken: a key holding a tab was never one.
  const std::string_view key = rest.substr(pathEnd + 1);
  if (!Keepable(key)) return std::nullopt;
  FaceFile face{std::string(rest.substr(flagsEnd + 1, pathEnd - flagsEnd - 1)), rest[0] == 'b', rest[1] == 'i'};
  return std::pair{std::string(key), std::move(face)};
}

// An input's line holds: its state then is its state now.
bool InputUnchanged(std::string_view rest) {
  const size_t stateEnd = rest.find('\t');
  if (stateEnd == std::string_view::npos) return false;
  return StateOf(std::string(rest.substr(stateEnd + 1))).first == rest.substr(0, stateEnd);
}

}  // namespace

std::vector<std::string> FontconfigSettings() {
  std::vector<std::string> lines{"fontconfig\t" + std::to_string(FcGetVersion()), "aliases\t" + AliasesFingerprint()};
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    std::string line = "env\t";
    line += variable;
    if (value) {
      line += '=';
      line += value;
    } else {
      line += " unset";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

FoundFaces LoadFoundFaces(const std::filesystem::path& file, const std::vector<std::string>& settings) {
  // Read as game files are: a FIFO or a device under the cache's name is
  // refused at once. Opened as a stream it would block the preparation that
  // reads it, and with it the start, for as long as no writer came.
  const std::optional<std::string> bytes = TryReadFileBytes(HostFile{file, file.string()}, kFoundFacesLimit);
  if (!bytes) return {};
  std::istringstream in(*bytes);
  std::string line;
  if (!std::getline(in, line) || line != kHeading) return {};
  for (const std::string& expected : settings) {
    if (!std::getline(in, line) || line != expected) return {};
  }
  FoundFaces faces;
  size_t entries = 0;
  while (std::getline(in, line)) {
    const std::string_view text = line;
    if (text.starts_with("end\t")) {
      const bool whole = text.substr(4) == std::to_string(entries) && !std::getline(in, line);
      return whole ? faces : FoundFaces{};
    }
    ++entries;
    if (text.starts_with("input\t")) {
      if (!InputUnchanged(text.substr(6))) return {};
    } else if (auto face = text.starts_with("face\t") ? ParseFace(text.substr(5)) : std::nullopt) {
      faces.insert(std::move(*face));
    } else {
      return {};
    }
  }
  return {};
}

std::optional<InputStates> SettledStates(const std::vector<std::filesystem::path>& inputs,
                                         std::chrono::system_clock::time_point since) {
  const int64_t settledBefore =
      std::chrono::duration_cast<std::chrono::nanoseconds>((since - kSettledAfter).time_since_epoch()).count();
  InputStates states;
  for (const std::filesystem::path& input : inputs) {
    if (!Keepable(input.native())) return std::nullopt;
    auto [state, changed] = StateOf(input.native());
    if (changed && *changed >= settledBefore) return std::nullopt;
    states.push_back({input.native(), std::move(state)});
  }
  return states;
}

bool SaveFoundFaces(const std::filesystem::path& file, const FoundFaces& faces, const InputStates& states) {
  std::ostringstream out;
  out << kHeading << '\n';
  for (const std::string& line : FontconfigSettings()) {
    if (!Keepable(line.substr(line.find('\t') + 1))) return false;
    out << line << '\n';
  }
  size_t entries = 0;
  for (const auto& [key, face] : faces) {
    if (!Keepable(key) || !Keepable(face.path)) continue;
    out << "face\t" << (face.bold ? 'b' : '-') << (face.italic ? 'i' : '-') << '\t' << face.path << '\t' << key << '\n';
    ++entries;
  }
  for (const InputState& input : states) {
    if (!Keepable(input.path)) return false;
    out << "input\t" << input.state << '\t' << input.path << '\n';
    ++entries;
  }
  out << "end\t" << entries << '\n';
  return ReplaceOwnFileBytes(file, out.str());
}

std::vector<std::filesystem::path> FontconfigInputs(FcConfig* config) {
  std::vector<std::filesystem::path> inputs;
  const auto add = [&inputs](FcStrList* list, bool withFolder) {
    while (FcChar8* entry = FcStrListNext(list)) {
      const std::filesystem::path path(reinterpret_cast<const char*>(entry));
      inputs.push_back(path);
      if (withFolder) inputs.push_back(path.parent_path());
    }
    FcStrListDone(list);
  };
  add(FcConfigGetConfigFiles(config), true);
  add(FcConfigGetConfigDirs(config), false);
  add(FcConfigGetFontDirs(config), false);
  // Where a user's own configuration and fonts appear, so that their
  // appearing counts as a change.
  const char* home = std::getenv("HOME");
  const std::filesystem::path homeFolder(home && home[0] ? home : "/");
  for (const std::filesystem::path& place :
       {UserConfigFolder() / "fontconfig", UserConfigFolder() / "fontconfig/fonts.conf",
        UserConfigFolder() / "fontconfig/conf.d", UserDataFolder() / "fonts", homeFolder / ".fonts.conf",
        homeFolder / ".fonts.conf.d", homeFolder / ".fonts"}) {
    inputs.push_back(place);
  }
  std::sort(inputs.begin(), inputs.end());
  inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
  return inputs;
}

std::filesystem::path FoundFacesFile() { return UserCacheFolder() / "kadry" / "faces"; }

}  // namespace platform
