#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/byte_source.h"
#include "platform/audio/sound_decoder.h"

typedef struct sf_private_tag SNDFILE;

namespace platform {

// A sound file read through libsndfile from a byte source: the WAV
// encodings of the telephone and of Windows' Sound Recorder that the
// player's own codecs do not know, GSM 6.10 among them.
class SndfileDecoder : public SoundDecoder {
 public:
  // Null when libsndfile cannot read the source. `frames` is where the
  // sound ends, as the file's "fact" chunk says (-1 when it does not):
  // libsndfile decodes the padding of the last block as sound.
  static std::unique_ptr<SndfileDecoder> Open(std::unique_ptr<ByteSource> source, int64_t frames);
  ~SndfileDecoder() override;
  SndfileDecoder(const SndfileDecoder&) = delete;
  SndfileDecoder& operator=(const SndfileDecoder&) = delete;

  SoundFormat Format() const override { return format_; }
  std::span<const float> Decode() override;
  bool Rewind() override;

 private:
  SndfileDecoder(std::unique_ptr<ByteSource> source, int64_t frames) : source_(std::move(source)), frames_(frames) {}
  bool OpenFile();

  std::unique_ptr<ByteSource> source_;
  int64_t frames_;
  int64_t framesGiven_ = 0;
  SNDFILE* file_ = nullptr;
  SoundFormat format_;
  std::vector<float> samples_;
};

}  // namespace platform
