/*
 * Measures a frame's text line by line as it is laid out for the window, and warns of the first
 * line that is too wide, leaving the rest untold.
 */
#include <array>

#include "engine/check/check_context.h"
#include "platform/text/cp1251.h"

namespace engine {
namespace {

const char* WhatText(FrameText text) {
  static const std::array<const char*, 6> kNames = {
      "the background text", "the message", "answer 1", "answer 2", "answer 3", "answer 4"};
  // The names must stand in the order of the FrameText values, which serve as the index.
  return kNames[static_cast<size_t>(text)];
}

}  // namespace

// The text is measured as written: a placeholder's value is not known
// before the game is played.
void CheckTextFits(CheckContext& context, const std::string& file, int line, FrameText text, std::string_view value,
                   std::string_view besideAsRead) {
  const TextLayout layout = LayoutFrameText(text, value, besideAsRead);
  std::string_view rest = layout.caption;
  for (int number = 1; !rest.empty(); ++number) {
    const size_t end = rest.find('\r');
    const std::string_view shown = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const int overflow = context.probes.TextOverflow(text, shown, !besideAsRead.empty());
    if (overflow <= 0) continue;
    context.Report().Add(file, line, CheckLevel::Warning,
                         std::string(WhatText(text)) + ": its line " + std::to_string(number) + " is " +
                             std::to_string(overflow) +
                             " pixels wider than its place in the window: the player squeezes it");
    return;
  }
}

}  // namespace engine
