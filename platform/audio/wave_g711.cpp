// WAV samples in the telephone companding codes (G.711) that Windows' Sound
// Recorder offered: A-law and µ-law, eight bits a sample, each standing for
// a 16-bit level.
#include <array>

#include "platform/audio/wave_codec.h"

namespace platform {
namespace {

constexpr int kALaw = 6;
constexpr int kMuLaw = 7;

// Every other bit of a stored code is inverted, hence the 0x55. Three bits pick a segment and four
// a step in it; each segment above 1 doubles the level. The added 8 puts the level in mid-step, so
// no code gives exactly 0: 0xD5 gives 8, 0x55 gives -8 and 0xAA gives (240 + 264) << 6 = 32256.
int ALawLevel(uint8_t code) {
  const int inverted = code ^ 0x55;
  int level = (inverted & 0x0F) << 4;
  const int segment = (inverted & 0x70) >> 4;
  level += segment == 0 ? 8 : 0x108;
  if (segment > 1) level <<= segment - 1;
  return (inverted & 0x80) ? level : -level;
}

// The bias 0x84 goes in before the shift and comes off after it: 0xFF gives 0, and 0x00 gives 132
// - (252 << 7) = -32124.
int MuLawLevel(uint8_t code) {
  const int inverted = ~code & 0xFF;
  const int level = (((inverted & 0x0F) << 3) + 0x84) << ((inverted >> 4) & 7);
  return (inverted & 0x80) ? 0x84 - level : level - 0x84;
}

using Levels = std::array<float, 256>;

Levels LevelsOf(int (*level)(uint8_t)) {
  Levels levels{};
  for (size_t code = 0; code < levels.size(); ++code)
    levels[code] = static_cast<float>(level(static_cast<uint8_t>(code))) / 32768.0f;
  return levels;
}

class G711Codec : public WaveCodec {
 public:
  G711Codec(int channels, const Levels& levels) : channels_(channels), levels_(levels) {}
  int FramesPerBlock() const override { return 1; }
  void Decode(std::span<const uint8_t> block, std::vector<float>& out) const override {
    // A frame cut short adds nothing, so the output stays in whole frames.
    if (block.size() < static_cast<size_t>(channels_)) return;
    for (int channel = 0; channel < channels_; ++channel) out.push_back(levels_[block[static_cast<size_t>(channel)]]);
  }

 private:
  int channels_;
  // A table that is static in MakeG711Codec, not a copy: it must outlive the codec.
  const Levels& levels_;
};

}  // namespace

std::unique_ptr<WaveCodec> MakeG711Codec(const WaveFormat& format) {
  static const Levels aLaw = LevelsOf(ALawLevel);
  static const Levels muLaw = LevelsOf(MuLawLevel);
  const int tag = PlainWaveTag(format);
  if ((tag != kALaw && tag != kMuLaw) || format.bitsPerSample != 8 || format.blockAlign != format.channels) {
    return nullptr;
  }
  return std::make_unique<G711Codec>(format.channels, tag == kALaw ? aLaw : muLaw);
}

}  // namespace platform
