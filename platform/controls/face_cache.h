#pragma once

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <map>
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

// The faces found for fonts, by a key that names the font (without line
// breaks).
using FoundFaces = std::map<std::string, FaceFile>;

// Fontconfig parses its configuration from dozens of files on every start,
// which costs more than the rest of the player's start-up. The faces it found
// are therefore kept from one run to the next, with the state of everything
// the finding depended on: the configuration's files and their folders, the
// font folders, the faces' own files and the environment that fontconfig
// reads. While all of it is as it was, fontconfig would find the same faces.

// Fontconfig's version and the environment it reads, as the kept faces
// record them. Taken while no other thread may change the environment.
std::vector<std::string> FontconfigSettings();

// The faces kept in `file`: none when it is missing or damaged, or when
// anything they depended on has changed; `settings` are the present ones.
FoundFaces LoadFoundFaces(const std::filesystem::path& file, const std::vector<std::string>& settings);

// Keeps `faces` in `file` with the state of `inputs`, of the faces' files and
// of the environment. Faces whose key or file name cannot be kept are left
// out. False when the file cannot be written.
bool SaveFoundFaces(const std::filesystem::path& file, const FoundFaces& faces,
                    const std::vector<std::filesystem::path>& inputs);

// What fontconfig's findings with `config` depend on: its configuration
// files and their folders, its font folders and the places where a user's
// own configuration and fonts would appear.
std::vector<std::filesystem::path> FontconfigInputs(FcConfig* config);

// "kadry/faces" in the user's cache folder.
std::filesystem::path FoundFacesFile();

}  // namespace platform
