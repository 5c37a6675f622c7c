#include "platform/audio/vorbis_decoder.h"

// The header's own callback sets are unused here and would warn.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace platform {
namespace {

// libvorbisfile decodes at most this many frames a call.
constexpr int kFramesPerCall = 4096;

size_t ReadSource(void* out, size_t size, size_t count, void* source) {
  return static_cast<ByteSource*>(source)->Read(out, size * count) / size;
}

int SeekSource(void* source, ogg_int64_t offset, int whence) {
  return static_cast<ByteSource*>(source)->Seek(offset, whence) ? 0 : -1;
}

long TellSource(void* source) { return static_cast<long>(static_cast<ByteSource*>(source)->Tell()); }

}  // namespace

VorbisDecoder::VorbisDecoder(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)), file_(std::make_unique<OggVorbis_File>()) {}

std::unique_ptr<VorbisDecoder> VorbisDecoder::Open(std::unique_ptr<ByteSource> source) {
  std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder(std::move(source)));
  const ov_callbacks callbacks{ReadSource, SeekSource, nullptr, TellSource};
  if (ov_open_callbacks(decoder->source_.get(), decoder->file_.get(), nullptr, 0, callbacks) != 0) return nullptr;
  decoder->open_ = true;
  // The first samples are decoded here: a file whose headers are whole but
  // whose audio is not gives no stream, as one without headers.
  if (decoder->ReadSamples().empty()) return nullptr;
  decoder->firstPending_ = true;
  return decoder;
}

VorbisDecoder::~VorbisDecoder() {
  if (open_) ov_clear(file_.get());
}

void VorbisDecoder::ReadFormat(int link) {
  const vorbis_info* info = ov_info(file_.get(), link);
  if (info) format_ = {static_cast<int>(info->rate), info->channels};
}

std::span<const float> VorbisDecoder::Decode() {
  if (firstPending_) {
    firstPending_ = false;
    return samples_;
  }
  return ReadSamples();
}

std::span<const float> VorbisDecoder::ReadSamples() {
  for (;;) {
    float** channels = nullptr;
    int link = 0;
    const long frames = ov_read_float(file_.get(), &channels, kFramesPerCall, &link);
    // A hole in the data is skipped; the samples after it still play.
    if (frames == OV_HOLE) continue;
    if (frames <= 0) return {};
    ReadFormat(link);
    if (format_.channels < 1 || format_.rate < 1) return {};
    const auto count = static_cast<size_t>(format_.channels);
    samples_.resize(static_cast<size_t>(frames) * count);
    for (size_t frame = 0; frame < static_cast<size_t>(frames); ++frame) {
      for (size_t channel = 0; channel < count; ++channel) samples_[frame * count + channel] = channels[channel][frame];
    }
    return samples_;
  }
}

bool VorbisDecoder::Rewind() {
  firstPending_ = false;
  return ov_pcm_seek(file_.get(), 0) == 0;
}

}  // namespace platform
