#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/raster/colour.h"

namespace platform {

enum class Pitch { Default, Variable, Fixed };

// The face that the games' platform's controls are drawn with unless told
// otherwise.
constexpr char kDefaultFace[] = "MS Sans Serif";

// A font as the games' platform described it. The face name is 1251 text.
// The height is in pixels: a negative height is the character height, a
// positive one the cell height (characters and internal leading), and 0 the
// face's default height.
struct Font {
  std::string face = kDefaultFace;
  int height = -11;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  Pitch pitch = Pitch::Default;
  uint8_t charset = 1;
  Colour colour = kClWindowText;

  bool operator==(const Font&) const = default;
};

// The opened font that draws `font`: the face found by name through
// fontconfig, with the program's own aliases (font_aliases.h) for the faces
// that games name. A face the system lacks draws as kDefaultFace; with
// neither, or for kDefaultFace at a fixed pitch, a sans (or monospace) face
// with Cyrillic letters draws. Fonts stay open for the life of the program.
// Throws Error when no face can be opened.
TTF_Font* OpenFont(const Font& font);

// What the first fonts cost, for a thread of its own while the program opens
// the display (see StartVideo): the faces found in earlier runs are taken
// and the default face opened, plain and bold. Made on the thread that opens
// the display, before it does. What fails there fails again, with its
// message, when a font is opened.
std::function<void()> FontPreparation();

}  // namespace platform
