#pragma once

#include <cstdint>

namespace platform {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// A colour as the game's files store it: a signed 32-bit number whose bytes,
// from the most significant down, are 00, blue, green, red for a plain
// colour, or FF, 00, 00, n for the system colour n.
using Colour = int32_t;

// The system colours are those of the original platform's standard scheme.
// As there, any negative value names the system colour of its lowest byte
// (black when there is none), and any other value is blue, green and red in
// its lower three bytes.
Rgb ToRgb(Colour colour);

}  // namespace platform
