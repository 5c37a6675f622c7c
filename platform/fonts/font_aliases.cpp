#include "platform/fonts/font_aliases.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "platform/text/letter_case.h"

namespace platform {
namespace {

// Liberation has the advance widths of Arial, Times New Roman and Courier
// New, and Wine's Tahoma those of Tahoma (see kFaceFiles). MS Sans Serif is
// a bitmap face of Windows: measured against Wine's copy of its widths,
// Liberation Sans at the windows' heights is at most 7 per cent narrower or
// 3 per cent wider, its bold about a tenth narrower. No free face has
// Verdana's or Comic Sans MS's widths and the Cyrillic letters of the games'
// 1251 texts: DejaVu Sans has the widths of Debian's Latin-only replacement
// for Verdana, and of the faces with Cyrillic letters it comes nearest to
// Comic Sans MS's wide, round letters.
constexpr FaceAlias kFaceAliases[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Verdana", "DejaVu Sans"},
    {"Comic Sans MS", "DejaVu Sans"},
    {"Tahoma", "Tahoma"},
};

// Faces that their package keeps out of the system's font folders.
constexpr const char* kFaceFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

// Each alias puts its substitute before every other family, as strongly as
// the name itself binds.
std::string AliasesXml() {
  std::string xml = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  for (const FaceAlias& alias : kFaceAliases) {
    xml += std::string("  <alias binding=\"same\"><family>") + alias.name + "</family><prefer><family>" +
           alias.substitute + "</family></prefer></alias>\n";
  }
  return xml + "</fontconfig>\n";
}

}  // namespace

const char* SubstituteFor(std::string_view face) {
  for (const FaceAlias& alias : kFaceAliases) {
    if (SameText1251(face, alias.name)) return alias.substitute;
  }
  return nullptr;
}

std::vector<std::filesystem::path> AliasFaceFiles() { return {std::begin(kFaceFiles), std::end(kFaceFiles)}; }

std::string AliasesFingerprint() {
  // FNV-1a over the aliases and the face files' names.
  uint64_t hash = 14695981039346656037ULL;
  std::string text = AliasesXml();
  for (const char* file : kFaceFiles) text.append(file).push_back('\n');
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return std::to_string(hash);
}

bool AddFontAliases(FcConfig* config) {
  // A face file that is not installed is only a face less.
  for (const char* file : kFaceFiles) FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file));
  const std::string xml = AliasesXml();
  return FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue) == FcTrue;
}

}  // namespace platform
