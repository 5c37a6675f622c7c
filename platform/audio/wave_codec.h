#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// The "fmt " chunk of a WAV file.
struct WaveFormat {
  int tag = 0;
  int channels = 0;
  int rate = 0;
  int blockAlign = 0;
  int bitsPerSample = 0;
  std::vector<uint8_t> extra;  // the bytes after the first sixteen
};

// How the samples of one WAV encoding are stored: in blocks of
// `blockAlign` bytes, each holding FramesPerBlock() frames.
class WaveCodec {
 public:
  virtual ~WaveCodec() = default;
  virtual int FramesPerBlock() const = 0;
  // Appends the frames of one block, as interleaved floats, to `out`. The
  // last block of a file may be shorter than the others.
  virtual void Decode(std::span<const uint8_t> block, std::vector<float>& out) const = 0;
};

// The format tag, or that of the sub-format of an extensible WAV, which
// starts with the plain tag.
int PlainWaveTag(const WaveFormat& format);

// Each null when the format is not theirs or its fields do not fit together.
std::unique_ptr<WaveCodec> MakePcmCodec(const WaveFormat& format);
std::unique_ptr<WaveCodec> MakeG711Codec(const WaveFormat& format);
std::unique_ptr<WaveCodec> MakeImaAdpcmCodec(const WaveFormat& format);
std::unique_ptr<WaveCodec> MakeMsAdpcmCodec(const WaveFormat& format);

}  // namespace platform
