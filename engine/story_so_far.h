#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/step_history.h"

namespace engine {

// How many messages the story so far shows, the newest last.
inline constexpr size_t kStoryMessages = 100;

// The story so far as the player re-reads it: the messages of the frames
// shown, each as it was shown, followed by the answer chosen on it after
// "» ", an empty line between frames. Lines (1251) are cut at spaces to at
// most `width` characters, a longer word where it must be; the breaks of the
// message's own stay.
std::vector<std::string> StoryLines(const StepHistory& steps, size_t width);

}  // namespace engine
