// WAV samples stored as they sound: unsigned 8-bit, signed 16-, 24- and
// 32-bit integers, or 32-bit floats.
#include <cstring>

#include "platform/audio/wave_codec.h"

namespace platform {
namespace {

constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;

// Little-endian signed integer of `bytes` bytes, scaled to -1..1.
float IntegerSample(const uint8_t* at, int bytes) {
  // The bytes go to the top of the word, so the sign lands in bit 31 and one divisor serves each
  // width: the 16-bit sample 00 80 becomes 0x80000000, or -1.
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * (4 - bytes + i));
  return static_cast<float>(static_cast<int32_t>(value)) / 2147483648.0f;
}

class PcmCodec : public WaveCodec {
 public:
  PcmCodec(int channels, int bytesPerSample, bool isFloat)
      : channels_(channels), bytes_(bytesPerSample), float_(isFloat) {}
  int FramesPerBlock() const override { return 1; }
  void Decode(std::span<const uint8_t> block, std::vector<float>& out) const override {
    // A last frame cut short is dropped whole, which keeps the channels in step.
    if (block.size() < static_cast<size_t>(channels_) * static_cast<size_t>(bytes_)) return;
    for (int channel = 0; channel < channels_; ++channel)
      out.push_back(Sample(block.data() + static_cast<ptrdiff_t>(channel) * bytes_));
  }

 private:
  float Sample(const uint8_t* at) const {
    // Unsigned, with silence at 128: 0 gives -1 and 255 gives 127/128.
    if (bytes_ == 1) return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
    if (!float_) return IntegerSample(at, bytes_);
    float value = 0;
    // Copied because `at` need not be aligned for a float.
    std::memcpy(&value, at, sizeof value);
    return value;
  }

  int channels_;
  int bytes_;
  bool float_;
};

}  // namespace

// The sub-format starts at extra[8], low byte first: 01 00 gives 1. When `extra` is too short the
// result is 0, which the PCM and G.711 makers refuse.
int PlainWaveTag(const WaveFormat& format) {
  if (format.tag != kExtensible) return format.tag;
  return format.extra.size() >= 10 ? format.extra[8] | (format.extra[9] << 8) : 0;
}

std::unique_ptr<WaveCodec> MakePcmCodec(const WaveFormat& format) {
  const int tag = PlainWaveTag(format);
  const int bytes = format.bitsPerSample / 8;
  const bool isFloat = tag == kFloat && format.bitsPerSample == 32;
  const bool isInteger = tag == kPcm && format.bitsPerSample % 8 == 0 && bytes >= 1 && bytes <= 4;
  // Samples must fill the block without padding: 24-bit stereo needs a blockAlign of 6.
  if ((!isFloat && !isInteger) || format.blockAlign != bytes * format.channels) return nullptr;
  return std::make_unique<PcmCodec>(format.channels, bytes, isFloat);
}

}  // namespace platform
