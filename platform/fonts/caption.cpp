#include "platform/fonts/caption.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/errors/error.h"
#include "platform/files/line_end.h"
#include "platform/text/cp1251.h"

namespace platform {
namespace {

constexpr int kTabStopChars = 8;
// A caption's drawing is refused beyond this many pixels (a quarter of a
// gigabyte) before anything is allocated: a game may ask for any font height.
constexpr int64_t kMostPixels = int64_t{1} << 26;

// Widths are remembered per font, which lives as long as the program: a
// frame sets every caption anew, mostly to texts measured before (the
// answers a game repeats, the blank of an empty caption, the "x" of the tab
// stops), and shaping a text costs far more than finding it. The memory is
// bounded: past kRememberedWidths texts it starts afresh.
constexpr size_t kRememberedWidths = 4096;

int TextWidth(TTF_Font* font, const std::string& utf8) {
  if (utf8.empty()) return 0;
  static std::unordered_map<TTF_Font*, std::unordered_map<std::string, int>> widths;
  static size_t remembered = 0;
  std::unordered_map<std::string, int>& ofFont = widths[font];
  if (const auto known = ofFont.find(utf8); known != ofFont.end()) return known->second;
  int width = 0;
  TTF_SizeUTF8(font, utf8.c_str(), &width, nullptr);
  if (++remembered > kRememberedWidths) {
    widths.clear();
    remembered = 1;
  }
  widths[font].emplace(utf8, width);
  return width;
}

// Runs of text are drawn once per font and colour and then copied: a game
// shows the same answers ("Дальше") frame after frame, and shaping and
// drawing a text costs several times copying its pixels. The memory is
// bounded: past kRememberedRunBytes of drawings it starts afresh.
constexpr size_t kRememberedRunBytes = size_t{4} << 20;

SDL_Surface* DrawnRun(TTF_Font* font, const std::string& utf8, SDL_Color color) {
  static std::unordered_map<std::string, SdlSurfacePtr> drawn;
  static size_t bytes = 0;
  // A font is known by its address: fonts stay open for the life of the
  // program.
  const auto address = reinterpret_cast<uintptr_t>(font);
  std::string key(reinterpret_cast<const char*>(&address), sizeof address);
  key.append({static_cast<char>(color.r), static_cast<char>(color.g), static_cast<char>(color.b)}).append(utf8);
  if (const auto known = drawn.find(key); known != drawn.end()) return known->second.get();
  SdlSurfacePtr glyphs(TTF_RenderUTF8_Blended(font, utf8.c_str(), color));
  if (!glyphs) return nullptr;
  SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
  const size_t size = static_cast<size_t>(glyphs->pitch) * static_cast<size_t>(glyphs->h);
  if (bytes + size > kRememberedRunBytes) {
    drawn.clear();
    bytes = 0;
  }
  bytes += size;
  return drawn.insert_or_assign(std::move(key), std::move(glyphs)).first->second.get();
}

// One line of the caption in 1251, with its accelerator prefixes resolved:
// the shown text and the position (in it) of the underlined character.
struct ShownLine {
  std::string text;
  size_t underlined = std::string::npos;
};

ShownLine ResolvePrefixes(std::string_view line) {
  ShownLine shown;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '&') {
      shown.text += line[i];
    } else if (i + 1 < line.size()) {
      ++i;
      if (line[i] != '&') shown.underlined = shown.text.size();
      shown.text += line[i];
    }
  }
  return shown;
}

CaptionLayout::Line LayOutLine(TTF_Font* font, const ShownLine& shown, int tabWidth, int& width) {
  CaptionLayout::Line line;
  int x = 0;
  size_t start = 0;
  for (;;) {
    const size_t tab = shown.text.find('\t', start);
    const std::string piece = shown.text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (shown.underlined >= start && shown.underlined < start + piece.size()) {
      const size_t at = shown.underlined - start;
      line.underlineX = x + TextWidth(font, Cp1251ToUtf8(piece.substr(0, at)));
      line.underlineWidth = TextWidth(font, Cp1251ToUtf8(piece.substr(at, 1)));
    }
    CaptionLayout::Run run{Cp1251ToUtf8(piece), x};
    x += TextWidth(font, run.utf8);
    if (!run.utf8.empty()) line.runs.push_back(std::move(run));
    if (tab == std::string::npos) break;
    x = (x / tabWidth + 1) * tabWidth;
    start = tab + 1;
  }
  line.width = x;
  width = std::max(width, x);
  return line;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

std::string ShownAsWritten(std::string_view text) {
  std::string shown;
  for (char c : text) {
    if (c == '&') shown += '&';
    shown += c;
  }
  return shown;
}

CaptionLayout LayOutCaption(TTF_Font* font, std::string_view caption1251) {
  CaptionLayout layout;
  layout.lineHeight = TTF_FontHeight(font);
  const int tabWidth = std::max(1, kTabStopChars * TextWidth(font, "x"));
  for (std::string_view text : SplitLines(caption1251.empty() ? std::string_view(" ") : caption1251)) {
    layout.lines.push_back(LayOutLine(font, ResolvePrefixes(text), tabWidth, layout.width));
  }
  layout.height = layout.lineHeight * static_cast<int>(layout.lines.size());
  return layout;
}

SdlSurfacePtr RenderCaption(TTF_Font* font, const CaptionLayout& layout, Colour colour) {
  const Rgb rgb = ToRgb(colour);
  if (int64_t{layout.width} * layout.height > kMostPixels) throw Error("Out of memory for a caption");
  SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, layout.width), std::max(1, layout.height), 32,
                                                       SDL_PIXELFORMAT_ARGB8888));
  if (!surface) throw Error(std::string("Out of memory for a caption: ") + SDL_GetError());
  SDL_FillRect(surface.get(), nullptr, 0);
  const SDL_Color color{rgb.r, rgb.g, rgb.b, 255};
  const int underlineY = std::min(TTF_FontAscent(font) + 1, std::max(0, layout.lineHeight - 1));
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const CaptionLayout::Line& line = layout.lines[i];
    const int top = static_cast<int>(i) * layout.lineHeight;
    for (const CaptionLayout::Run& run : line.runs) {
      SDL_Surface* glyphs = DrawnRun(font, run.utf8, color);
      if (!glyphs) continue;
      SDL_Rect at{run.x, top, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, surface.get(), &at);
    }
    if (line.underlineWidth > 0) {
      const SDL_Rect bar{line.underlineX, top + underlineY, line.underlineWidth, 1};
      SDL_FillRect(surface.get(), &bar, SDL_MapRGBA(surface->format, rgb.r, rgb.g, rgb.b, 255));
    }
  }
  return surface;
}

}  // namespace platform
