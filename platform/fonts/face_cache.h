#pragma once

#include <fontconfig/fontconfig.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A face's file as fontconfig found it for a font.
struct FaceFile {
  std::string path;
  bool bold = false;  // the file itself is a bold (or italic) face
  bool italic = false;

  bool operator==(const FaceFile&) const = default;
};

// The faces found for fonts, by a key that names the font.
using FoundFaces = std::map<std::string, FaceFile>;

// A file or folder that the faces found depend on, and its state when they
// were found: its device, inode, size and times, or "-" when it was not
// there.
struct InputState {
  std::string path;
  std::string state;
};
using InputStates = std::vector<InputState>;

// Fontconfig parses its configuration from dozens of files on every start,
// which costs more than the rest of the player's start-up. The faces it found
// are therefore kept from one run to the next, with the state of everything
// the finding depended on: the configuration's files and their folders, the
// font folders, the faces' own files, the program's own aliases and the
// environment that fontconfig reads. While all of it is as it was,
// fontconfig would find the same faces.

// Fontconfig's version, the program's aliases and the environment that
// fontconfig reads, as the kept faces record them. Taken while no other
// thread may change the environment.
std::vector<std::string> FontconfigSettings();

// The faces kept in `file`: none when it is missing or damaged, or when
// anything they depended on has changed; `settings` are the present ones.
FoundFaces LoadFoundFaces(const std::filesystem::path& file, const std::vector<std::string>& settings);

// The state of each of `inputs`; none when one of them changed at `since` or
// after, or just before it, when what was read then could differ from what
// is there now with the same times, or when a path cannot be kept (a tab or
// a line break in it).
std::optional<InputStates> SettledStates(const std::vector<std::filesystem::path>& inputs,
                                         std::chrono::system_clock::time_point since);

// Keeps `faces` in `file` with the states of what they depend on and the
// present settings. Faces whose key or file name cannot be kept are left
// out. False when the file cannot be written.
bool SaveFoundFaces(const std::filesystem::path& file, const FoundFaces& faces, const InputStates& states);

// What fontconfig's findings with `config` depend on: its configuration
// files and their folders, its font folders and the places where a user's
// own configuration and fonts would appear.
std::vector<std::filesystem::path> FontconfigInputs(FcConfig* config);

// "kadry/faces" in the user's cache folder.
std::filesystem::path FoundFacesFile();

}  // namespace platform
