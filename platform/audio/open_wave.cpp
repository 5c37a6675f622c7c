/*
 * Reads the WAV header once and picks a decoder by its encoding tag, handing over ownership of the
 * source. A tag that matches neither branch goes to WaveDecoder, which can still turn it down.
 */
#include "platform/audio/open_wave.h"

#include <cstdio>
#include <optional>

#include "platform/audio/byte_window.h"
#include "platform/audio/mpeg_decoder.h"
#include "platform/audio/sndfile_decoder.h"
#include "platform/audio/wave_decoder.h"

namespace platform {
namespace {

constexpr int kGsm610 = 0x31;
constexpr int kMpeg = 0x50;
constexpr int kMpegLayer3 = 0x55;

}  // namespace

std::unique_ptr<SoundDecoder> OpenWave(std::unique_ptr<ByteSource> source) {
  const std::optional<WaveHeader> header = ReadWaveHeader(*source);
  if (!header) return nullptr;
  const int tag = PlainWaveTag(header->format);
  if (tag == kMpeg || tag == kMpegLayer3) {
    return MpegDecoder::Open(std::make_unique<ByteWindow>(std::move(source), header->dataStart, header->dataBytes));
  }
  if (tag == kGsm610) {
    // libsndfile parses the header itself, so it must find the source at byte 0 again.
    return source->Seek(0, SEEK_SET) ? SndfileDecoder::Open(std::move(source), header->frames) : nullptr;
  }
  return WaveDecoder::Open(std::move(source), *header);
}

}  // namespace platform
