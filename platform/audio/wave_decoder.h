#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/byte_source.h"
#include "platform/audio/sound_decoder.h"
#include "platform/audio/wave_codec.h"

namespace platform {

// A RIFF WAVE file read block by block from its data chunk, in any encoding
// that a WaveCodec knows.
class WaveDecoder : public SoundDecoder {
 public:
  // Null when the source is no WAV file or its encoding is unknown.
  static std::unique_ptr<WaveDecoder> Open(std::unique_ptr<ByteSource> source);

  SoundFormat Format() const override { return {format_.rate, format_.channels}; }
  std::span<const float> Decode() override;
  bool Rewind() override;

 private:
  explicit WaveDecoder(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}
  bool ReadChunks();

  std::unique_ptr<ByteSource> source_;
  WaveFormat format_;
  std::unique_ptr<WaveCodec> codec_;
  int64_t dataStart_ = 0;
  int64_t dataBytes_ = 0;
  int64_t frames_ = -1;  // from the "fact" chunk, when there is one
  int64_t bytesRead_ = 0;
  int64_t framesGiven_ = 0;
  std::vector<uint8_t> blocks_;
  std::vector<float> samples_;
};

}  // namespace platform
