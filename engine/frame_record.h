#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// The current frame as the last presentation read it; the transitions go by
// its targets until the next frame is presented.
struct FrameRecord {
  std::string BackgroundText;
  std::string MessageText;
  std::array<std::string, 4> AnswerText;
  int32_t TextColour = 0;
  int32_t HighlightColour = 0;
  std::array<int32_t, 4> AnswerTarget{-1, -1, -1, -1};
  int32_t MessageTarget = -1;
  int32_t ObjectTarget = -1;

  bool operator==(const FrameRecord&) const = default;
};

}  // namespace engine
