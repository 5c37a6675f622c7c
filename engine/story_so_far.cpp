/*
 * Flattens the newest steps of the history into display lines: StoryLines picks the steps, AddText
 * splits their texts at their own breaks, and AddWrapped cuts each piece to the width.
 */
#include "engine/story_so_far.h"

#include <algorithm>
#include <string_view>

#include "platform/files/line_end.h"

namespace engine {
namespace {

// One line of text, without breaks, cut into lines of at most `width`.
void AddWrapped(std::string_view text, size_t width, std::vector<std::string>& lines) {
  while (text.size() > width) {
    // Looking one character further lets a word that exactly fills the line stay whole: "ab cd" at
    // width 2 gives "ab" and "cd".
    const size_t space = text.substr(0, width + 1).find_last_of(' ');
    // A cut at 0 would remove nothing and loop forever, so a leading space forces a full-width
    // cut.
    const size_t cut = space == std::string_view::npos || space == 0 ? width : space;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  lines.emplace_back(text);
}

void AddText(std::string_view text, size_t width, std::vector<std::string>& lines) {
  platform::ForEachLine(text, [&](std::string_view line) { AddWrapped(line, width, lines); });
}

}  // namespace

std::vector<std::string> StoryLines(const StepHistory& steps, size_t width) {
  // Width 0 would never shorten the text in AddWrapped.
  width = std::max<size_t>(width, 1);
  const std::deque<Step>& all = steps.Steps();
  const size_t first = all.size() > kStoryMessages ? all.size() - kStoryMessages : 0;
  std::vector<std::string> lines;
  for (size_t i = first; i < all.size(); ++i) {
    if (i > first) lines.emplace_back();
    AddText(all[i].message, width, lines);
    if (!all[i].answer.empty()) AddText("\xBB " + all[i].answer, width, lines);
  }
  return lines;
}

}  // namespace engine
