#include "platform/audio/open_sound.h"

#include <cstdio>
#include <vector>

#include "platform/audio/mpeg_decoder.h"
#include "platform/audio/sound_kind.h"
#include "platform/audio/vorbis_decoder.h"
#include "platform/audio/wave_decoder.h"

namespace platform {

std::unique_ptr<SoundDecoder> OpenSound(std::unique_ptr<ByteSource> source) {
  // The container signature first: a WAV or Ogg file is known from a few
  // bytes, before any of its audio has to arrive.
  std::vector<unsigned char> head(kContainerSignatureBytes);
  head.resize(source->Read(head.data(), head.size()));
  const SoundKind kind = ContainerKind(head);
  if (kind == SoundKind::kWave) return WaveDecoder::Open(std::move(source));
  if (kind == SoundKind::kVorbis) {
    if (!source->Seek(0, SEEK_SET)) return nullptr;
    return VorbisDecoder::Open(std::move(source));
  }
  const size_t got = head.size();
  head.resize(kMpegSearchBytes);
  head.resize(got + source->Read(head.data() + got, kMpegSearchBytes - got));
  if (!LooksLikeMpeg(head) || !source->Seek(0, SEEK_SET)) return nullptr;
  return MpegDecoder::Open(std::move(source));
}

}  // namespace platform
