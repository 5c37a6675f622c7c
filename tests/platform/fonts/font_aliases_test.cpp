// The faces that games name are drawn by the faces chosen for their widths,
// whatever else the system's font configuration would pick, in every style
// and letter case of the name, with the Cyrillic letters of the games' texts.
#include "platform/fonts/font_aliases.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/fonts/font.h"

namespace {

using platform::Font;
using platform::OpenFont;
using platform::Pitch;

struct Named {
  const char* face;
  const char* family;
  bool fixedWidth;
};

// As a text object's font is made: the name as the game wrote it, the
// character set and pitch of its keys.
const Named kNamed[] = {
    {"MS Sans Serif", "Liberation Sans", false},
    {"Arial", "Liberation Sans", false},
    {"Times New Roman", "Liberation Serif", false},
    {"Courier New", "Liberation Mono", true},
    {"Verdana", "DejaVu Sans", false},
    {"Tahoma", "Tahoma", false},
    {"Comic Sans MS", "DejaVu Sans", false},
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TEST(FontAliases, EachNamedFaceOpensItsSubstitute) {
  for (const Named& named : kNamed) {
    for (const std::string& face : {std::string(named.face), Upper(named.face)}) {
      for (uint8_t charset : {0, 1, 204}) {
        const Font font{.face = face, .height = -16, .charset = charset};
        TTF_Font* opened = OpenFont(font);
        EXPECT_STREQ(TTF_FontFaceFamilyName(opened), named.family) << face << ", character set " << int{charset};
        EXPECT_EQ(TTF_FontFaceIsFixedWidth(opened) != 0, named.fixedWidth) << face;
        EXPECT_TRUE(TTF_GlyphIsProvided32(opened, U'Ж')) << face << " has Cyrillic letters";
      }
    }
  }
}

// A bold or italic face of the family where it has one, so that the widths
// are the bold face's own and not a thickened regular face's.
TEST(FontAliases, StylesOpenTheSubstitutesOwnStyledFaces) {
  struct Styled {
    bool bold;
    bool italic;
    const char* style;
  };
  const Styled styles[] = {
      {false, false, "Regular"}, {true, false, "Bold"}, {false, true, "Italic"}, {true, true, "Bold Italic"}};
  for (const char* face : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"}) {
    for (const Styled& styled : styles) {
      const Font font{.face = face, .height = -13, .bold = styled.bold, .italic = styled.italic};
      EXPECT_STREQ(TTF_FontFaceStyleName(OpenFont(font)), styled.style) << face;
    }
  }
  const Font tahomaBold{.face = "Tahoma", .height = -13, .bold = true};
  EXPECT_STREQ(TTF_FontFaceStyleName(OpenFont(tahomaBold)), "Bold");
}

}  // namespace
