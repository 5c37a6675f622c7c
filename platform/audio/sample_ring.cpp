/*
 * Passes interleaved frames between two threads through fixed storage. The two counters only grow,
 * and their difference is the fill level, so a full ring and an empty one are told apart without a
 * spare slot. Write copies samples and then publishes them through written_; AddTo mixes them out
 * and then gives the room back through read_.
 */
#include "platform/audio/sample_ring.h"

#include <algorithm>
#include <cstddef>

namespace platform {

SampleRing::SampleRing(int frames, int channels)
    : capacity_(frames), channels_(channels), samples_(static_cast<size_t>(frames) * static_cast<size_t>(channels)) {}

int SampleRing::Available() const {
  return static_cast<int>(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
}

int SampleRing::Free() const { return capacity_ - Available(); }

// With 8 stereo frames of storage, 5 frames from position 14 start at frame 6: 2 fit before the
// end and 3 wrap, giving {12, 4, 6} in samples.
SampleRing::Runs SampleRing::Split(uint64_t position, int frames) const {
  const int start = static_cast<int>(position % static_cast<uint64_t>(capacity_));
  const int first = std::min(frames, capacity_ - start);
  return {static_cast<ptrdiff_t>(start) * channels_, static_cast<ptrdiff_t>(first) * channels_,
          static_cast<ptrdiff_t>(frames - first) * channels_};
}

int SampleRing::Write(const float* samples, int frames) {
  const uint64_t written = written_.load(std::memory_order_relaxed);
  // The acquire pairs with the reader's release, so the slots counted as free have really been
  // read.
  const int count = std::min(frames, capacity_ - static_cast<int>(written - read_.load(std::memory_order_acquire)));
  const Runs runs = Split(written, count);
  std::copy_n(samples, runs.first, samples_.begin() + runs.start);
  std::copy_n(samples + runs.first, runs.second, samples_.begin());
  written_.store(written + static_cast<uint64_t>(count), std::memory_order_release);
  return count;
}

int SampleRing::AddTo(float* out, int frames) {
  const uint64_t read = read_.load(std::memory_order_relaxed);
  const int count = std::min(frames, static_cast<int>(written_.load(std::memory_order_acquire) - read));
  const Runs runs = Split(read, count);
  const float* first = samples_.data() + runs.start;
  // Samples are added to what is there, so the caller's buffer must already hold a mix or silence.
  for (ptrdiff_t i = 0; i < runs.first; ++i) out[i] += first[i];
  for (ptrdiff_t i = 0; i < runs.second; ++i) out[runs.first + i] += samples_[static_cast<size_t>(i)];
  read_.store(read + static_cast<uint64_t>(count), std::memory_order_release);
  return count;
}

}  // namespace platform
