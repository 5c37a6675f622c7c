#pragma once

#include <SDL_audio.h>

#include <memory>
#include <span>

#include "platform/audio/sound_decoder.h"

namespace platform {

// Turns samples of any rate and channel count into the mixer's. When the
// format changes part-way, the samples of the old one come out first and a
// new conversion takes the rest, so each part keeps its pitch.
class RateConverter {
 public:
  explicit RateConverter(SoundFormat output) : output_(output) {}
  ~RateConverter();
  RateConverter(const RateConverter&) = delete;
  RateConverter& operator=(const RateConverter&) = delete;

  // False when the samples cannot be converted: a format SDL refuses, or a
  // rate no sound is made at (below 1 kHz or above 384 kHz).
  bool Put(std::span<const float> samples, SoundFormat format);
  // Lets out the samples held back for the resampler's next input: the
  // sound has ended.
  void Flush();
  // Up to `frames` converted frames into `out`; returns how many.
  int Get(float* out, int frames);

 private:
  struct Free {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
  };
  using Stream = std::unique_ptr<SDL_AudioStream, Free>;

  SoundFormat output_;
  SoundFormat input_;
  Stream current_;
  Stream previous_;  // flushed at a format change, still to be emptied
};

}  // namespace platform
