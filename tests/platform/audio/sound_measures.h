#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/mixer.h"

namespace audio_test {

// Interleaved stereo samples at the mixer's rate.
using Samples = std::vector<float>;

// Pulls `seconds` of sound from the mixer as the audio thread would, each
// piece once the streams have decoded ahead.
Samples Pull(platform::Mixer& mixer, double seconds);
// The same without waiting for the streams: what plays when a worker is
// behind.
Samples PullNow(platform::Mixer& mixer, double seconds);

// The frames from the first to the last that sounds on either channel;
// empty when none does.
Samples Sounding(const Samples& samples);
double Seconds(const Samples& samples);
// The pitch of a tone on one channel (0 left, 1 right), from its zero
// crossings.
double Pitch(const Samples& samples, int channel = 0);
// The longest run of silent frames between the first and the last sounding
// one.
size_t LongestGap(const Samples& samples);
// How far the left channel strays from a sine of `frequency` from one frame
// to the next: a sine's next sample follows from its last two, so a cut, a
// skip or a repeat shows even where the samples join at the same height.
float LargestBend(const Samples& samples, double frequency);
// Whether both channels hold the same samples.
bool ChannelsAlike(const Samples& samples);

}  // namespace audio_test
