/*
 * Pulls interleaved stereo sound from a mixer and reduces it to numbers a test can compare. The
 * samples are trimmed to their sounding part, then measured for length, pitch, gaps and breaks in
 * the wave. Trimming and gap measuring share one silence threshold, so a frame that counts as
 * silent at the ends counts as silent inside too.
 */
#include "sound_measures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio_test {
namespace {

using platform::Mixer;

constexpr float kSilent = 1e-4f;
constexpr int kPiece = 1024;  // frames a call, as SDL asks for them

bool IsSilent(const Samples& samples, size_t frame) {
  return std::abs(samples[2 * frame]) < kSilent && std::abs(samples[2 * frame + 1]) < kSilent;
}

// The last piece is cut to the frames that remain, so Mix never writes past the buffer: 2500
// frames go as 1024, 1024 and 452.
Samples PullPieces(Mixer& mixer, double seconds, bool wait) {
  const int frames = static_cast<int>(seconds * Mixer::kRate);
  Samples out(static_cast<size_t>(frames) * Mixer::kChannels);
  for (int done = 0; done < frames; done += kPiece) {
    if (wait) mixer.WaitUntilBuffered();
    mixer.Mix(out.data() + static_cast<ptrdiff_t>(done) * Mixer::kChannels, std::min(kPiece, frames - done));
  }
  return out;
}

}  // namespace

Samples Pull(Mixer& mixer, double seconds) { return PullPieces(mixer, seconds, true); }

Samples PullNow(Mixer& mixer, double seconds) { return PullPieces(mixer, seconds, false); }

Samples Sounding(const Samples& samples) {
  const size_t frames = samples.size() / 2;
  size_t first = 0;
  while (first < frames && IsSilent(samples, first)) ++first;
  size_t end = frames;
  while (end > first && IsSilent(samples, end - 1)) --end;
  return Samples(samples.begin() + static_cast<ptrdiff_t>(2 * first),
                 samples.begin() + static_cast<ptrdiff_t>(2 * end));
}

double Seconds(const Samples& samples) { return static_cast<double>(samples.size()) / Mixer::kChannels / Mixer::kRate; }

// The time runs from the first crossing to the last, so n crossings span n - 1 half waves: 5
// crossings make 2 whole waves. With fewer than two there is no span to divide by, and the result
// is 0.
double Pitch(const Samples& samples, int channel) {
  // Only a swing through a clear band counts: the low noise that coding
  // leaves around a tone's start and end crosses zero at any rate.
  constexpr float kBand = 0.05f;
  int crossings = 0;
  size_t first = 0;
  size_t last = 0;
  int side = 0;
  for (size_t frame = 0; frame < samples.size() / 2; ++frame) {
    const float sample = samples[2 * frame + static_cast<size_t>(channel)];
    // Inside the band the sample keeps the side it was on, and side stays 0 until the tone first
    // leaves the band, so that first swing is no crossing.
    const int now = sample > kBand ? 1 : sample < -kBand ? -1 : side;
    if (side != 0 && now != side) {
      first = crossings++ == 0 ? frame : first;
      last = frame;
    }
    side = now;
  }
  if (crossings < 2) return 0;
  return (crossings - 1) / 2.0 / (static_cast<double>(last - first) / Mixer::kRate);
}

size_t LongestGap(const Samples& samples) {
  const Samples sounding = Sounding(samples);
  size_t longest = 0;
  size_t run = 0;
  for (size_t frame = 0; frame < sounding.size() / 2; ++frame) {
    run = IsSilent(sounding, frame) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

float LargestBend(const Samples& samples, double frequency) {
  // For a sine, x[n] = 2 cos(w) x[n-1] - x[n-2], where w is the angle it turns in a frame; the
  // bend is what remains of that equation.
  const auto twiceCosine = static_cast<float>(2 * std::cos(2 * std::numbers::pi * frequency / Mixer::kRate));
  float largest = 0;
  for (size_t i = 4; i < samples.size(); i += 2) {
    largest = std::max(largest, std::abs(samples[i] - twiceCosine * samples[i - 2] + samples[i - 4]));
  }
  return largest;
}

bool ChannelsAlike(const Samples& samples) {
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    if (samples[i] != samples[i + 1]) return false;
  }
  return true;
}

}  // namespace audio_test
