#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Mixing 32-bit pixels channel by channel, for smooth scaling: a channel
// `weight`/256 of the way from one pixel to the other, rounded down. The
// processor's vector instructions do four pixels at a time where it has
// them; every path gives the same pixels.

// Where a scaled pixel takes its colour from: two pixels of a row and the
// weight of the second.
struct MixSample {
  int first = 0;
  int second = 0;
  uint32_t weight = 0;  // 0 to 256
  uint32_t pair = 0;    // 256 - weight in the low half, weight in the high
};
MixSample MakeMixSample(int first, int second, uint32_t weight);

uint32_t MixPixels(uint32_t a, uint32_t b, uint32_t weight);

// out[i] = the mix of a[i] and b[i].
void MixRows(const uint32_t* a, const uint32_t* b, uint32_t* out, size_t count, uint32_t weight);

// out[i] = the mix of row[samples[i].first] and row[samples[i].second].
void MixAcross(const uint32_t* row, const MixSample* samples, uint32_t* out, size_t count);

}  // namespace platform
