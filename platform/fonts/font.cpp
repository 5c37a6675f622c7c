#include "platform/fonts/font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/fonts/face_cache.h"
#include "platform/fonts/font_aliases.h"
#include "platform/raster/sdl_ptrs.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"

namespace platform {
namespace {

// Cell height of the face's default size when a font asks for height 0.
constexpr int kDefaultCellHeight = 16;
// Fonts are opened at 72 dots per inch, so that a size in points is a size in
// pixels.
constexpr int kDpi = 72;
// The renderer counts a size in 16 bits; beyond it a font either fails to
// open or, past 2^25, opens at a few pixels.
constexpr int kLargestSize = 65535;

std::string FcString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch ? reinterpret_cast<char*>(value) : "";
}

int FcInteger(FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

using FcPatternPtr = std::unique_ptr<FcPattern, void (*)(FcPattern*)>;

// Fontconfig's best face for `family` (UTF-8), which may be of any family.
FcPatternPtr Match(const std::string& family, bool bold, bool italic, bool cyrillic) {
  FcPatternPtr pattern(FcPatternCreate(), FcPatternDestroy);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (cyrillic) FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return {FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy};
}

std::optional<FaceFile> FileOf(FcPattern* match) {
  if (!match) return std::nullopt;
  FaceFile face{FcString(match, FC_FILE), FcInteger(match, FC_WEIGHT, 0) >= FC_WEIGHT_BOLD,
                FcInteger(match, FC_SLANT, 0) != FC_SLANT_ROMAN};
  if (face.path.empty()) return std::nullopt;
  return face;
}

// The file of the face named `face1251` or of its substitute, or nothing
// when fontconfig would only give another family for it.
std::optional<FaceFile> MatchNamed(const std::string& face1251, bool bold, bool italic) {
  const FcPatternPtr match = Match(Cp1251ToUtf8(face1251), bold, italic, false);
  if (!match) return std::nullopt;
  const std::string family = Utf8ToCp1251(FcString(match.get(), FC_FAMILY));
  const char* substitute = SubstituteFor(face1251);
  if (!SameText1251(family, face1251) && !(substitute && SameText1251(family, substitute))) return std::nullopt;
  return FileOf(match.get());
}

// A sans (or monospace) face with Cyrillic letters, for the 1251 texts.
std::optional<FaceFile> MatchGeneric(Pitch pitch, bool bold, bool italic) {
  return FileOf(Match(pitch == Pitch::Fixed ? "monospace" : "sans-serif", bold, italic, true).get());
}

// A face the system lacks draws as the default face; the default face asked
// for a fixed pitch draws as a monospace one.
std::optional<FaceFile> FindFaceFile(const Font& font) {
  std::optional<FaceFile> face;
  const bool defaultFace = SameText1251(font.face, kDefaultFace);
  if (!defaultFace || font.pitch != Pitch::Fixed) face = MatchNamed(font.face, font.bold, font.italic);
  if (!face && !defaultFace && font.pitch != Pitch::Fixed) face = MatchNamed(kDefaultFace, font.bold, font.italic);
  if (!face) face = MatchGeneric(font.pitch, font.bold, font.italic);
  return face;
}

// A font's key among the faces found: what decides its face.
std::string FaceKey(const Font& font) {
  std::string key = LowerCase1251(font.face);
  key += '/';
  key += font.bold ? 'b' : '-';
  key += font.italic ? 'i' : '-';
  key += static_cast<char>('0' + static_cast<int>(font.pitch));
  return key;
}

// The system's font configuration with the program's aliases added, made the
// one that every match uses.
bool StartFontconfig() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return false;
  const bool started = AddFontAliases(config) && FcConfigSetCurrent(config);
  FcConfigDestroy(config);  // the current configuration holds a reference of its own
  return started;
}

// A size at which the face's cell height tells its proportion well.
constexpr int kProbe = 100;

// The faces found and the fonts opened, kept for the life of the program and
// closed at its end.
class FontLibrary {
 public:
  // The fonts close before the renderer that opened them.
  ~FontLibrary() {
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
    if (fontconfigStarted_) FcFini();
  }

  // Takes the faces found in earlier runs and opens the default face, plain
  // and bold, at the size that every face's first use opens (see SizeFor).
  // Fontconfig is left for the fonts that no run has asked for.
  void Prepare(FoundFaces kept) {
    if (keptRead_) return;
    faces_ = std::move(kept);
    keptRead_ = true;
    for (const bool bold : {false, true}) {
      const auto found = faces_.find(FaceKey(Font{.bold = bold}));
      if (found != faces_.end()) TryOpen(found->second, kProbe, TTF_STYLE_NORMAL);
    }
  }

  // A face found in an earlier run is taken as it was while nothing that
  // fontconfig reads has changed (see face_cache.h); fontconfig starts only
  // for a font that no run has asked for.
  FaceFile FindFace(const Font& font) {
    const std::string key = FaceKey(font);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    if (!keptRead_) {
      faces_ = LoadFoundFaces(FoundFacesFile(), FontconfigSettings());
      keptRead_ = true;
      if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    }
    if (!fontconfigStarted_) Start();
    const std::optional<FaceFile> face = FindFaceFile(font);
    if (!face) throw Error("No font with Cyrillic letters is installed");
    faces_.emplace(key, *face);
    Keep();
    return *face;
  }

  // Each style is a font object of its own, so that a font handed out never
  // changes under its holder.
  TTF_Font* Open(const FaceFile& face, int size, int style = TTF_STYLE_NORMAL) {
    if (TTF_Font* opened = TryOpen(face, size, style)) return opened;
    throw Error("The font \"" + Utf8ToCp1251(face.path) + "\" cannot be opened: " + TTF_GetError());
  }

  // The largest size up to `size` at which the face opens: a height that no
  // font can take (a game may ask for any number) still draws.
  TTF_Font* OpenNearest(const FaceFile& face, int size, int style) {
    if (TTF_Font* opened = TryOpen(face, size, style)) return opened;
    int opens = 0;
    for (int low = 1, high = size - 1; low <= high;) {
      const int middle = low + (high - low) / 2;
      if (TryOpen(face, middle, style)) {
        opens = middle;
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
    return Open(face, std::max(1, opens), style);
  }

 private:
  TTF_Font* TryOpen(const FaceFile& face, int size, int style) {
    const auto key = std::make_tuple(face.path, size, style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (!TTF_WasInit() && TTF_Init() != 0) throw Error(std::string("Fonts cannot be drawn: ") + TTF_GetError());
    const std::string* bytes = FileBytes(face.path);
    if (!bytes) return nullptr;
    TtfFontPtr opened(
        TTF_OpenFontDPIRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, size, kDpi, kDpi));
    if (!opened) return nullptr;
    TTF_SetFontStyle(opened.get(), style);
    return fonts_.emplace(key, std::move(opened)).first->second.get();
  }

  // A face's file, read once for all its sizes and styles: the renderer
  // parses a font through many small reads, each a seek and a read of the
  // file when it reads from disk; from memory they cost nothing.
  // A FIFO or a device where a face file was is refused, never waited on.
  const std::string* FileBytes(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return &it->second;
    std::optional<std::string> bytes = TryReadFileBytes(HostFile{path, path}, kFontLimit);
    if (!bytes || bytes->empty() || bytes->size() > INT_MAX) {
      TTF_SetError("the file cannot be read");
      return nullptr;
    }
    return &files_.emplace(path, std::move(*bytes)).first->second;
  }

  // Loads fontconfig's configuration and notes the state of what it was
  // loaded from, which the faces it finds depend on. The faces taken from an
  // earlier run are kept with them only while they still stand.
  void Start() {
    started_ = std::chrono::system_clock::now();
    if (!(fontconfigStarted_ = StartFontconfig())) throw Error("The font configuration cannot be loaded");
    std::vector<std::filesystem::path> inputs = FontconfigInputs(FcConfigGetCurrent());
    for (std::filesystem::path& file : AliasFaceFiles()) inputs.push_back(std::move(file));
    inputs_ = SettledStates(inputs, started_);
    if (!faces_.empty() && LoadFoundFaces(FoundFacesFile(), FontconfigSettings()) != faces_) faces_.clear();
  }

  // The faces found, for the runs to come, unless what they depend on was
  // changing as fontconfig read it. One that is not kept is only found
  // again.
  void Keep() {
    std::vector<std::filesystem::path> faceFiles;
    for (const auto& [key, face] : faces_) faceFiles.emplace_back(face.path);
    const std::optional<InputStates> faceStates = SettledStates(faceFiles, started_);
    if (!inputs_ || !faceStates) return;
    InputStates states = *inputs_;
    states.insert(states.end(), faceStates->begin(), faceStates->end());
    SaveFoundFaces(FoundFacesFile(), faces_, states);
  }

  bool keptRead_ = false;
  bool fontconfigStarted_ = false;
  std::chrono::system_clock::time_point started_;
  std::optional<InputStates> inputs_;
  // The files outlive the fonts opened from them (members end in reverse).
  std::map<std::string, std::string> files_;
  FoundFaces faces_;
  std::map<std::tuple<std::string, int, int>, TtfFontPtr> fonts_;
};

FontLibrary& Library() {
  static FontLibrary library;
  return library;
}

// The size in points (pixels at 72 dpi) that gives the height asked for.
int SizeFor(const FaceFile& face, int height) {
  if (height < 0) return height == INT_MIN ? INT_MAX : -height;
  const int cell = height == 0 ? kDefaultCellHeight : height;
  const int probeCell = TTF_FontHeight(Library().Open(face, kProbe));
  const double size = std::round(static_cast<double>(cell) * kProbe / std::max(1, probeCell));
  return static_cast<int>(std::clamp(size, 1.0, static_cast<double>(kLargestSize)));
}

}  // namespace

TTF_Font* OpenFont(const Font& font) {
  const FaceFile face = Library().FindFace(font);
  int style = TTF_STYLE_NORMAL;
  if (font.bold && !face.bold) style |= TTF_STYLE_BOLD;
  if (font.italic && !face.italic) style |= TTF_STYLE_ITALIC;
  if (font.underline) style |= TTF_STYLE_UNDERLINE;
  if (font.strikeOut) style |= TTF_STYLE_STRIKETHROUGH;
  const int size = std::min(SizeFor(face, font.height), kLargestSize);
  try {
    return Library().Open(face, size, style);
  } catch (const Error&) {
    // A face that will not open at this size (a damaged file, a size beyond
    // what the renderer takes) gives way to the default face.
    return Library().OpenNearest(Library().FindFace(Font{}), size, style);
  }
}

std::function<void()> FontPreparation() {
  return
      [settings = FontconfigSettings(), file = FoundFacesFile()] { Library().Prepare(LoadFoundFaces(file, settings)); };
}

}  // namespace platform
