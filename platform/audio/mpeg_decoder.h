#pragma once

#include <memory>

#include "platform/audio/byte_source.h"
#include "platform/audio/sound_decoder.h"

typedef struct mpg123_handle_struct mpg123_handle;

namespace platform {

// MPEG audio (MP1, MP2, MP3) through mpg123. The sample rate and channel
// count may change between frames; Format() follows them.
class MpegDecoder : public SoundDecoder {
 public:
  // Null when the source holds no MPEG audio that mpg123 can decode.
  static std::unique_ptr<MpegDecoder> Open(std::unique_ptr<ByteSource> source);
  ~MpegDecoder() override;
  MpegDecoder(const MpegDecoder&) = delete;
  MpegDecoder& operator=(const MpegDecoder&) = delete;

  SoundFormat Format() const override { return format_; }
  std::span<const float> Decode() override;
  bool Rewind() override;

 private:
  MpegDecoder(std::unique_ptr<ByteSource> source, mpg123_handle* decoder)
      : source_(std::move(source)), decoder_(decoder) {}
  bool ReadFormat();

  std::unique_ptr<ByteSource> source_;
  mpg123_handle* decoder_;
  SoundFormat format_;
};

}  // namespace platform
