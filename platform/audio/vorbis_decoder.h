#pragma once

#include <memory>
#include <vector>

#include "platform/audio/byte_source.h"
#include "platform/audio/sound_decoder.h"

struct OggVorbis_File;

namespace platform {

// Ogg Vorbis through libvorbisfile. A chained file may change its rate or
// channel count from one link to the next; Format() follows them.
class VorbisDecoder : public SoundDecoder {
 public:
  // Null when the source holds no Vorbis stream.
  static std::unique_ptr<VorbisDecoder> Open(std::unique_ptr<ByteSource> source);
  ~VorbisDecoder() override;
  VorbisDecoder(const VorbisDecoder&) = delete;
  VorbisDecoder& operator=(const VorbisDecoder&) = delete;

  SoundFormat Format() const override { return format_; }
  std::span<const float> Decode() override;
  bool Rewind() override;

 private:
  explicit VorbisDecoder(std::unique_ptr<ByteSource> source);
  void ReadFormat(int link);
  std::span<const float> ReadSamples();

  std::unique_ptr<ByteSource> source_;
  std::unique_ptr<OggVorbis_File> file_;
  bool open_ = false;
  bool firstPending_ = false;  // samples_ holds the first samples, not yet given
  SoundFormat format_;
  std::vector<float> samples_;
};

}  // namespace platform
