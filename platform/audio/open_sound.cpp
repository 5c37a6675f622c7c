#include "platform/audio/open_sound.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/audio/mpeg_decoder.h"
#include "platform/audio/open_wave.h"
#include "platform/audio/sound_kind.h"
#include "platform/audio/vorbis_decoder.h"

namespace platform {
namespace {

// Junk may stand before an MPEG stream's first frame, which has no
// container to tell it by: a frame header is looked for as far as the file
// goes, a block at a time, as the decoder itself skips the junk.
bool HoldsMpeg(ByteSource& source, std::vector<unsigned char> head) {
  constexpr size_t kBlockBytes = size_t{64} * 1024;
  if (LooksLikeMpeg(head)) return true;
  std::vector<unsigned char> block(kBlockBytes);
  for (;;) {
    // A header may lie across two blocks: the last bytes are read again.
    const size_t kept = std::min(head.size(), kMpegHeaderBytes - 1);
    std::copy(head.end() - static_cast<ptrdiff_t>(kept), head.end(), block.begin());
    const size_t got = source.Read(block.data() + kept, block.size() - kept);
    if (got == 0) return false;
    head.assign(block.begin(), block.begin() + static_cast<ptrdiff_t>(kept + got));
    if (HoldsMpegHeader(head)) return true;
  }
}

}  // namespace

std::unique_ptr<SoundDecoder> OpenSound(std::unique_ptr<ByteSource> source) {
  // The container signature first: a WAV or Ogg file is known from a few
  // bytes, before any of its audio has to arrive.
  std::vector<unsigned char> head(kContainerSignatureBytes);
  head.resize(source->Read(head.data(), head.size()));
  const SoundKind kind = ContainerKind(head);
  if (kind == SoundKind::kWave) return OpenWave(std::move(source));
  if (kind == SoundKind::kRefused) return nullptr;
  if (kind == SoundKind::kVorbis) {
    if (!source->Seek(0, SEEK_SET)) return nullptr;
    return VorbisDecoder::Open(std::move(source));
  }
  if (!HoldsMpeg(*source, std::move(head)) || !source->Seek(0, SEEK_SET)) return nullptr;
  return MpegDecoder::Open(std::move(source));
}

}  // namespace platform
