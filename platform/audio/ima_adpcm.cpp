// IMA ADPCM as WAV files store it: each block starts with a sample and a
// step index per channel, then groups of four bytes per channel, eight
// four-bit codes each, low nibble first.
#include <algorithm>
#include <array>

#include "platform/audio/wave_codec.h"

namespace platform {
namespace {

constexpr int kImaAdpcm = 0x11;

// Each step is about a tenth larger than the one before. ChannelState keeps its index within 0 to
// 88, the bounds of this table.
constexpr std::array<int, 89> kSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Looked up by a code's low three bits: small differences shrink the step, large ones make it grow
// quickly.
constexpr std::array<int, 8> kIndexSteps = {-1, -1, -1, -1, 2, 4, 6, 8};

// One channel's prediction, carried from code to code within a block and set anew from the next
// block's header.
struct ChannelState {
  int sample = 0;
  int index = 0;

  int Next(int code) {
    const int step = kSteps[static_cast<size_t>(index)];
    // Each shift drops its own remainder, so the sum must not be folded into one multiplication.
    // From sample 0 and index 0 (step 7), code 7 gives 0 + 1 + 3 + 7 = 11 and moves the index to
    // 8; code 15 gives -11.
    int difference = step >> 3;
    if (code & 1) difference += step >> 2;
    if (code & 2) difference += step >> 1;
    if (code & 4) difference += step;
    sample = std::clamp(sample + ((code & 8) ? -difference : difference), -32768, 32767);
    index = std::clamp(index + kIndexSteps[static_cast<size_t>(code & 7)], 0, 88);
    return sample;
  }
};

float Scaled(int sample) { return static_cast<float>(sample) / 32768.0f; }

class ImaAdpcmCodec : public WaveCodec {
 public:
  ImaAdpcmCodec(int channels, int blockAlign) : channels_(channels), blockAlign_(blockAlign) {}
  // Two codes to a byte, plus the sample in the header: a stereo block of 2048 bytes has (2048 -
  // 8) * 2 / 2 + 1 = 2041 frames.
  int FramesPerBlock() const override { return (blockAlign_ - 4 * channels_) * 2 / channels_ + 1; }

  void Decode(std::span<const uint8_t> block, std::vector<float>& out) const override {
    const auto channels = static_cast<size_t>(channels_);
    if (block.size() < 4 * channels) return;
    std::vector<ChannelState> states(channels);
    for (size_t c = 0; c < channels; ++c) {
      states[c].sample = static_cast<int16_t>(block[4 * c] | (block[4 * c + 1] << 8));
      // The byte may hold up to 255, which would read past the step table.
      states[c].index = std::clamp<int>(block[4 * c + 2], 0, 88);
      out.push_back(Scaled(states[c].sample));
    }
    // Each group holds eight frames: four bytes for each channel in turn.
    const size_t groupBytes = 4 * channels;
    // A group cut short at the end of the block is left out.
    for (size_t group = 4 * channels; group + groupBytes <= block.size(); group += groupBytes) {
      const size_t first = out.size();
      out.resize(first + 8 * channels);
      for (size_t c = 0; c < channels; ++c) {
        for (size_t i = 0; i < 8; ++i) {
          const uint8_t byte = block[group + 4 * c + i / 2];
          // Writes interleaved samples: in stereo the group's bytes 4 to 7 fill every second
          // place, from `first + 1` on.
          out[first + i * channels + c] = Scaled(states[c].Next(i % 2 ? byte >> 4 : byte & 0x0F));
        }
      }
    }
  }

 private:
  int channels_;
  int blockAlign_;
};

}  // namespace

std::unique_ptr<WaveCodec> MakeImaAdpcmCodec(const WaveFormat& format) {
  // A block must hold its headers and at least one group, with nothing over: in mono 1024 bytes
  // pass (1020 / 4 = 255 groups), 1026 do not.
  if (format.tag != kImaAdpcm || format.bitsPerSample != 4 || format.blockAlign <= 4 * format.channels ||
      (format.blockAlign - 4 * format.channels) % (4 * format.channels) != 0) {
    return nullptr;
  }
  return std::make_unique<ImaAdpcmCodec>(format.channels, format.blockAlign);
}

}  // namespace platform
