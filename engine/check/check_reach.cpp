/*
 * Follows the ways between frames to find the lines of the frame list that can be arrived at from
 * the first. The walk goes by line and not by frame, because WayTo is given the line a way is
 * taken from, and one frame may stand on several lines. CheckReach reports the lines left out and
 * those with no way on, and returns its marks for MapStory, which builds the graph of the story. A
 * target at or past the frame count is taken as leading nowhere throughout.
 */
#include <algorithm>

#include "engine/check/check_context.h"
#include "engine/file_services.h"
#include "engine/game_words.h"
#include "platform/text/message_cut.h"

namespace engine {
namespace {

const FrameUnderCheck& FrameOfLine(const CheckContext& context, const std::vector<FrameUnderCheck>& frames, int line) {
  return frames[static_cast<size_t>(context.lists.frameOfLine[static_cast<size_t>(line)])];
}

// The frame at `line` leads somewhere: a way to the line after the last
// leads nowhere.
bool LeadsOn(const FrameUnderCheck& frame, int line, int frameCount) {
  return std::ranges::any_of(frame.ways, [&](const StoryWay& way) { return WayTo(way, line) < frameCount; });
}

std::vector<bool> Reached(const CheckContext& context, const std::vector<FrameUnderCheck>& frames) {
  const int frameCount = context.FrameCount();
  std::vector<bool> reached(static_cast<size_t>(frameCount), false);
  std::vector<int> todo = {0};
  reached[0] = true;
  while (!todo.empty()) {
    const int line = todo.back();
    todo.pop_back();
    for (const StoryWay& way : FrameOfLine(context, frames, line).ways) {
      const int to = WayTo(way, line);
      if (to >= frameCount || reached[static_cast<size_t>(to)]) continue;
      reached[static_cast<size_t>(to)] = true;
      todo.push_back(to);
    }
  }
  return reached;
}

// The text is held as a bare pointer, so it must outlive the LineMessage; the callers pass
// literals.
LineMessage AboutFrame(CheckContext& context, const char* what) {
  return {context.lists, context.Report(), [what](std::string_view written, int) {
            return "frame " + platform::QuotedForMessage(written) + " " + what;
          }};
}

}  // namespace

std::vector<bool> CheckReach(CheckContext& context, const std::vector<FrameUnderCheck>& frames) {
  std::vector<bool> reached = Reached(context, frames);
  LineMessage unreached = AboutFrame(context, "cannot be reached from the first frame");
  LineMessage endsThere = AboutFrame(context, "has no way on but Escape");
  const int frameCount = context.FrameCount();
  for (int line = 0; line < frameCount; ++line) {
    if (!reached[static_cast<size_t>(line)]) {
      context.Report().Add(unreached(line), line + 1, CheckLevel::Warning);
    }
    const FrameUnderCheck& frame = FrameOfLine(context, frames, line);
    // A frame that does not exist is not told of here. One line can get both findings, as the two
    // tests are independent.
    if (frame.exists && !LeadsOn(frame, line, frameCount)) {
      context.Report().Add(endsThere(line), line + 1, CheckLevel::Note);
    }
  }
  return reached;
}

void MapStory(const CheckContext& context, const std::vector<FrameUnderCheck>& frames, const std::vector<bool>& reached,
              StoryGraph& story) {
  const int frameCount = context.FrameCount();
  story.frames.reserve(static_cast<size_t>(frameCount));
  for (int line = 0; line < frameCount; ++line) {
    const FrameUnderCheck& frame = FrameOfLine(context, frames, line);
    // An entry is pushed for each line, even when a frame repeats, so that the line numbers in the
    // ways match positions in a graph that starts empty.
    story.frames.push_back({StripTabs(context.lists.frames[static_cast<size_t>(line)]), frame.message, frame.exists,
                            reached[static_cast<size_t>(line)]});
    for (const StoryWay& way : frame.ways) {
      const int to = WayTo(way, line);
      if (to < frameCount) story.ways.push_back({line, to, way.kind, way.label});
    }
  }
}

}  // namespace engine
