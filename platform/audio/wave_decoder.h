#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/byte_source.h"
#include "platform/audio/sound_decoder.h"
#include "platform/audio/wave_codec.h"

namespace platform {

// What the chunks of a RIFF WAVE file before its data tell.
struct WaveHeader {
  WaveFormat format;
  int64_t dataStart = 0;
  int64_t dataBytes = 0;  // INT64_MAX when the writer left the size out
  int64_t frames = -1;    // from the "fact" chunk, when there is one
};

// The header of the WAV file the source holds, read from its start; none
// when it is no WAV file or is damaged before its data. The source is left
// at the start of the data.
std::optional<WaveHeader> ReadWaveHeader(ByteSource& source);

// A RIFF WAVE file read block by block from its data chunk, in any encoding
// that a WaveCodec knows.
class WaveDecoder : public SoundDecoder {
 public:
  // Null when no WaveCodec knows the header's encoding.
  static std::unique_ptr<WaveDecoder> Open(std::unique_ptr<ByteSource> source, const WaveHeader& header);

  SoundFormat Format() const override { return {format_.rate, format_.channels}; }
  std::span<const float> Decode() override;
  bool Rewind() override;

 private:
  WaveDecoder(std::unique_ptr<ByteSource> source, const WaveHeader& header)
      : source_(std::move(source)),
        format_(header.format),
        dataStart_(header.dataStart),
        dataBytes_(header.dataBytes),
        frames_(header.frames) {}

  std::unique_ptr<ByteSource> source_;
  WaveFormat format_;
  std::unique_ptr<WaveCodec> codec_;
  int64_t dataStart_ = 0;
  int64_t dataBytes_ = 0;
  int64_t frames_ = -1;
  int64_t bytesRead_ = 0;
  int64_t framesGiven_ = 0;
  std::vector<uint8_t> blocks_;
  std::vector<float> samples_;
};

}  // namespace platform
