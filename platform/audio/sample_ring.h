#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Frames of samples handed from one writer thread to one reader thread
// without a lock: each side moves only its own counter.
class SampleRing {
 public:
  SampleRing(int frames, int channels);

  // Frames the writer may add / the reader may take now.
  int Free() const;
  int Available() const;
  // Called by the writer only: adds up to Free() frames; returns how many.
  int Write(const float* samples, int frames);
  // Called by the reader only: adds up to `frames` frames to `out` and takes
  // them out of the ring; returns how many.
  int AddTo(float* out, int frames);

 private:
  // Where `frames` frames from `position` lie: a run from `start` (in
  // samples) up to the end of the storage, then one from its beginning.
  struct Runs {
    ptrdiff_t start;
    ptrdiff_t first;
    ptrdiff_t second;
  };
  Runs Split(uint64_t position, int frames) const;

  int capacity_;
  int channels_;
  std::vector<float> samples_;
  std::atomic<uint64_t> written_{0};  // frames ever written; the writer's
  std::atomic<uint64_t> read_{0};     // frames ever read; the reader's
};

}  // namespace platform
