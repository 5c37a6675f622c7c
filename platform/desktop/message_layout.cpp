/*
 * Breaks a message into display lines and works out where its box stands. Each paragraph gets a
 * LineFiller of its own, which takes the words in turn and appends full lines to the shared
 * result. Finish has to follow the last word, or the line still being filled would be lost.
 */
#include "platform/desktop/message_layout.h"

#include <algorithm>
#include <utility>

#include "platform/fonts/caption.h"

namespace platform {
namespace {

// Blanks in a row give no empty words. The words are views into the paragraph's characters and own
// nothing.
std::vector<std::string_view> Words(std::string_view paragraph) {
  std::vector<std::string_view> words;
  size_t start = 0;
  while (start < paragraph.size()) {
    const size_t end = std::min(paragraph.find(' ', start), paragraph.size());
    if (end > start) words.push_back(paragraph.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

class LineFiller {
 public:
  LineFiller(int maxWidth, const std::function<int(std::string_view)>& widthOf, std::vector<std::string>& lines)
      : maxWidth_(maxWidth), widthOf_(widthOf), lines_(lines) {}

  void AddWord(std::string_view word) {
    const std::string joined = line_.empty() ? std::string(word) : line_ + ' ' + std::string(word);
    if (widthOf_(joined) <= maxWidth_) {
      line_ = joined;
      return;
    }
    // At one unit a character and a limit of 5, "ab" then "cdefghi" puts out "ab" and "cdefg", and
    // "hi" stays for the next word to join.
    Finish();
    while (widthOf_(word) > maxWidth_) word = word.substr(BreakLongWord(word));
    line_ = word;
  }

  // The line so far goes out; an empty paragraph is an empty line.
  void Finish() {
    if (!line_.empty()) lines_.push_back(std::exchange(line_, std::string()));
  }

 private:
  // Puts out as much of the word as fits on a line of its own, at least one
  // character; returns how much that was.
  size_t BreakLongWord(std::string_view word) {
    // Starting at one shortens the word on each pass, even where a single character is too wide.
    size_t fits = 1;
    while (fits < word.size() && widthOf_(word.substr(0, fits + 1)) <= maxWidth_) ++fits;
    lines_.emplace_back(word.substr(0, fits));
    return fits;
  }

  int maxWidth_;
  const std::function<int(std::string_view)>& widthOf_;
  std::vector<std::string>& lines_;
  std::string line_;
};

}  // namespace

std::vector<std::string> WrapMessage(std::string_view text1251, int maxWidth,
                                     const std::function<int(std::string_view)>& widthOf) {
  std::vector<std::string> lines;
  for (std::string_view paragraph : SplitLines(text1251)) {
    const size_t before = lines.size();
    LineFiller filler(maxWidth, widthOf, lines);
    for (std::string_view word : Words(paragraph)) filler.AddWord(word);
    filler.Finish();
    if (lines.size() == before) lines.emplace_back();
  }
  return lines;
}

SDL_Rect CentreOver(const SDL_Rect& over, int width, int height, const SDL_Rect& screen) {
  int x = over.x + (over.w - width) / 2;
  int y = over.y + (over.h - height) / 2;
  // The outer max wins when the box is larger than the screen, so its left and top edges stay in
  // view. A box 400 wide, centred at x = 700 on a screen 1000 wide from 0, moves to 600.
  x = std::max(screen.x, std::min(x, screen.x + screen.w - width));
  y = std::max(screen.y, std::min(y, screen.y + screen.h - height));
  return {x, y, width, height};
}

}  // namespace platform
