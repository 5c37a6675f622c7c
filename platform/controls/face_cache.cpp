/*
 * Keeps the faces found for fonts in a text file and gives them back only while everything they
 * depended on is unchanged. Saving writes a heading, the settings, the faces and then the state of
 * each input; loading reads the lines in that order and compares them with the present. A line
 * that does not match or cannot be read gives an empty map, not a partial one.
 */
#include "platform/controls/face_cache.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/files/file_bytes.h"
#include "platform/files/file_status.h"

namespace platform {
namespace {

// A file with another first line is ignored. A change to the line format needs a change here too,
// or files already kept would be read by the new rules.
constexpr std::string_view kHeading = "kadry found faces 1";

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

// A tab separates a line's fields and a line break ends it, with no escaping, so text holding
// either cannot be kept.
bool Keepable(std::string_view text) { return text.find_first_of("\t\n") == std::string_view::npos; }

// A path's state as a line's word: its time of change and size, or "-"
// where there is nothing.
std::string StateOf(const std::filesystem::path& path) {
  // A missing path has a state as well: one recorded as "-" that exists later no longer matches. A
  // file changed at 5000 ns with 120 bytes gives "5000:120".
  const std::optional<FileStatus> status = StatusOf(path);
  if (!status) return "-";
  std::string state = std::to_string(status->modifiedNanoseconds);
  state += ':';
  state += std::to_string(status->size);
  return state;
}

}  // namespace

std::vector<std::string> FontconfigSettings() {
  // LoadFoundFaces compares these lines one by one, so their order matters, and a variable added
  // to the list makes files kept earlier count as out of date.
  std::vector<std::string> lines{"fontconfig\t" + std::to_string(FcGetVersion())};
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    std::string line = "env\t";
    line += variable;
    if (value) {
      line += '=';
      line += value;
    } else {
      // An unset variable differs from an empty one, which gives a line ending in "=".
      line += " unset";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

// A face's line: "face", its file's flags, the file and the key.
std::optional<std::pair<std::string, FaceFile>> ParseFace(std::string_view rest) {
  const size_t flagsEnd = rest.find('\t');
  const size_t pathEnd = flagsEnd == std::string_view::npos ? flagsEnd : rest.find('\t', flagsEnd + 1);
  // The flags take two characters, so the first tab must stand at 2. In "b-", tab, "/a.ttf", tab,
  // "key" the second tab is at 9: the path is the 6 characters from 3, and the key starts at 10.
  if (pathEnd == std::string_view::npos || flagsEnd != 2) return std::nullopt;
  FaceFile face{std::string(rest.substr(flagsEnd + 1, pathEnd - flagsEnd - 1)), rest[0] == 'b', rest[1] == 'i'};
  return std::pair{std::string(rest.substr(pathEnd + 1)), std::move(face)};
}

// A dependency's line holds: its state then was the state now.
bool InputUnchanged(std::string_view rest) {
  const size_t stateEnd = rest.find('\t');
  if (stateEnd == std::string_view::npos) return false;
  // The state comes first because it holds no tab; the rest of the line is the path.
  return StateOf(std::string(rest.substr(stateEnd + 1))) == rest.substr(0, stateEnd);
}

}  // namespace

FoundFaces LoadFoundFaces(const std::filesystem::path& file, const std::vector<std::string>& settings) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kHeading) return {};
  for (const std::string& expected : settings) {
    if (!std::getline(in, line) || line != expected) return {};
  }
  FoundFaces faces;
  while (std::getline(in, line)) {
    const std::string_view text = line;
    if (text.starts_with("input\t")) {
      // One changed input drops the faces already read too, since it may bear on any of them.
      if (!InputUnchanged(text.substr(6))) return {};
    } else if (text.starts_with("face\t")) {
      auto face = ParseFace(text.substr(5));
      if (!face) return {};
      faces.insert(std::move(*face));
    } else {
      // A settings line beyond the expected ones ends here as well.
      return {};
    }
  }
  return faces;
}

bool SaveFoundFaces(const std::filesystem::path& file, const FoundFaces& faces,
                    const std::vector<std::filesystem::path>& inputs) {
  std::ostringstream out;
  out << kHeading << '\n';
  for (const std::string& line : FontconfigSettings()) {
    // A line break in a value would split its line in two, and the file would never match when
    // loaded. So nothing is written, whereas a face that cannot be kept is merely left out.
    if (!Keepable(line.substr(line.find('\t') + 1))) return false;
    out << line << '\n';
  }
  // The set merges paths named more than once, such as a font folder in both of fontconfig's lists
  // or one file serving several keys.
  std::set<std::filesystem::path> depended(inputs.begin(), inputs.end());
  for (const auto& [key, face] : faces) {
    if (!Keepable(key) || !Keepable(face.path)) continue;
    out << "face\t" << (face.bold ? 'b' : '-') << (face.italic ? 'i' : '-') << '\t' << face.path << '\t' << key << '\n';
    depended.insert(face.path);
  }
  for (const std::filesystem::path& input : depended) {
    if (Keepable(input.native())) out << "input\t" << StateOf(input) << '\t' << input.native() << '\n';
  }
  // A failure to make the folder is left to the write below, whose exception becomes false.
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  try {
    ReplaceFileBytes({file, file.string()}, out.str());
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::vector<std::filesystem::path> FontconfigInputs(FcConfig* config) {
  std::vector<std::filesystem::path> inputs;
  const auto add = [&inputs](FcStrList* list, bool withFolder) {
    while (FcChar8* entry = FcStrListNext(list)) {
      // The path copies the entry, which belongs to the list and is gone after FcStrListDone.
      const std::filesystem::path path(reinterpret_cast<const char*>(entry));
      inputs.push_back(path);
      // A file added beside a configuration file changes the folder's time, not that of the files
      // already there.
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
  // With HOME unset or empty the places below start at the root, not at the current folder.
  const std::filesystem::path homeFolder(home && home[0] ? home : "/");
  for (const std::filesystem::path& place :
       {UserConfigFolder() / "fontconfig", UserConfigFolder() / "fontconfig/fonts.conf",
        UserConfigFolder() / "fontconfig/conf.d", UserDataFolder() / "fonts", homeFolder / ".fonts.conf",
        homeFolder / ".fonts.conf.d", homeFolder / ".fonts"}) {
    // Places that do not exist are listed too; their state is kept as "-".
    inputs.push_back(place);
  }
  return inputs;
}

std::filesystem::path FoundFacesFile() { return UserCacheFolder() / "kadry" / "faces"; }

}  // namespace platform
