#pragma once

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The faces that games name and the freely licensed faces that draw them,
// chosen for their widths: the games' texts are cut into lines of a fixed
// number of characters, laid out for the faces of the games' platform.
struct FaceAlias {
  const char* name;
  const char* substitute;
};

// The substitute for `face` (any letter case), or nullptr for a face without
// one.
const char* SubstituteFor(std::string_view face);

// The face files that the aliases add to fontconfig's own, which fontconfig
// does not find in its font folders.
std::vector<std::filesystem::path> AliasFaceFiles();

// A short text that changes whenever the aliases or their face files do.
std::string AliasesFingerprint();

// Adds the program's own aliases to `config`, ahead of the system's, so that
// what a game shows does not depend on the user's font configuration.
// False when fontconfig refuses them.
bool AddFontAliases(FcConfig* config);

}  // namespace platform
