#include "platform/audio/rate_converter.h"

#include <algorithm>

namespace platform {
namespace {

// SDL 2.26 drops samples when one put into a resampling stream holds 1024
// frames or more; smaller puts come out whole.
constexpr size_t kLargestPutFrames = 512;
// SDL converts from up to eight channels (7.1).
constexpr int kMostChannels = 8;
// The rates sounds are made at lie far within these. SDL sizes its
// resampler's buffers by the ratio to the mixer's rate, and a rate a damaged
// header gives (16 MHz, 1 Hz) overflows them or makes a second of samples
// out of every few bytes.
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 384000;

}  // namespace

RateConverter::~RateConverter() = default;

bool RateConverter::Put(std::span<const float> samples, SoundFormat format) {
  if (format.channels < 1 || format.channels > kMostChannels) return false;
  if (format.rate < kLowestRate || format.rate > kHighestRate) return false;
  if (!current_ || format != input_) {
    if (current_) {
      SDL_AudioStreamFlush(current_.get());
      previous_ = std::move(current_);
    }
    current_.reset(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(format.channels), format.rate, AUDIO_F32SYS,
                                      static_cast<Uint8>(output_.channels), output_.rate));
    if (!current_) return false;
    input_ = format;
  }
  const size_t piece = kLargestPutFrames * static_cast<size_t>(format.channels);
  for (size_t at = 0; at < samples.size(); at += piece) {
    const std::span<const float> part = samples.subspan(at, std::min(piece, samples.size() - at));
    if (SDL_AudioStreamPut(current_.get(), part.data(), static_cast<int>(part.size_bytes())) != 0) return false;
  }
  return true;
}

void RateConverter::Flush() {
  if (current_) SDL_AudioStreamFlush(current_.get());
}

int RateConverter::Get(float* out, int frames) {
  const int frameBytes = static_cast<int>(sizeof(float)) * output_.channels;
  if (previous_) {
    const int bytes = SDL_AudioStreamGet(previous_.get(), out, frames * frameBytes);
    if (bytes > 0) return bytes / frameBytes;
    previous_.reset();
  }
  if (!current_) return 0;
  const int bytes = SDL_AudioStreamGet(current_.get(), out, frames * frameBytes);
  return bytes > 0 ? bytes / frameBytes : 0;
}

}  // namespace platform
