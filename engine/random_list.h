#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Draws a whole number from 0 to count - 1, uniformly.
using DrawNumber = std::function<int(int count)>;

// A generator reseeded from the clock at every draw, as the transitions do.
int DrawFromClock(int count);

// The frame a random list leads to: one of its lines drawn at random, then
// the last line of the frame list with that name (tabs in either do not
// count); the current frame when no line has it. Throws Error "List index
// out of bounds (0)" for a list without lines.
int32_t PickFromRandomList(const std::vector<std::string>& candidates, const std::vector<std::string>& frames,
                           int32_t current, const DrawNumber& draw);

// The last line of the frame list named as a random list's line names it
// (tabs in either do not count), or -1.
int32_t FrameNamedBy(std::string_view line, const std::vector<std::string>& frames);

}  // namespace engine
