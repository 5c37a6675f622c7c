#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/colour.h"
#include "platform/raster/sdl_ptrs.h"

namespace platform {

// A caption laid out as the games' platform's labels draw it: CR, LF or
// CR LF start a line; tabs move to the next tab stop (eight average character
// widths); "&" is not shown and underlines the next character, "&&" shows one
// "&". An empty caption takes the size of one blank.
struct CaptionLayout {
  struct Run {
    std::string utf8;  // a piece of a line without tabs
    int x = 0;
  };
  struct Line {
    std::vector<Run> runs;
    int underlineX = 0;
    int underlineWidth = 0;  // 0: nothing underlined
    int width = 0;
  };
  std::vector<Line> lines;
  int width = 0;
  int height = 0;
  int lineHeight = 0;
};

// The lines of a text: CR, LF and CR LF each end one.
std::vector<std::string_view> SplitLines(std::string_view text);

// A text that a caption shows as it stands: each "&" doubled, so that none
// is taken for an accelerator prefix (file and frame names may hold one).
std::string ShownAsWritten(std::string_view text);

CaptionLayout LayOutCaption(TTF_Font* font, std::string_view caption1251);

// The caption's characters in `colour` on a transparent surface of the
// layout's size.
SdlSurfacePtr RenderCaption(TTF_Font* font, const CaptionLayout& layout, Colour colour);

}  // namespace platform
