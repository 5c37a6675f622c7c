#include "platform/audio/stream_feed.h"

namespace platform {

void StreamFeed::Cancel() {
  cancelled_.store(true, std::memory_order_release);
  consumed_.fetch_add(1, std::memory_order_release);
  consumed_.notify_all();
}

void StreamFeed::WaitUntilBuffered() const {
  for (;;) {
    const uint32_t seen = produced_.load(std::memory_order_acquire);
    if (finished_.load(std::memory_order_acquire) || ring_.Free() == 0) return;
    produced_.wait(seen, std::memory_order_acquire);
  }
}

void StreamFeed::MixInto(float* out, int frames) {
  if (!IsPlaying()) return;
  // Read before the ring: when the worker had finished, all it wrote is
  // visible, and a short read means the sound is over.
  const bool finished = finished_.load(std::memory_order_acquire);
  const int mixed = ring_.AddTo(out, frames);
  if (mixed > 0) {
    consumed_.fetch_add(1, std::memory_order_release);
    consumed_.notify_one();
  }
  if (mixed < frames && finished) SetPlaying(false);
}

bool StreamFeed::WaitForRoom() const {
  for (;;) {
    const uint32_t seen = consumed_.load(std::memory_order_acquire);
    if (cancelled_.load(std::memory_order_acquire)) return false;
    if (ring_.Free() > 0) return true;
    consumed_.wait(seen, std::memory_order_acquire);
  }
}

void StreamFeed::Produced() {
  produced_.fetch_add(1, std::memory_order_release);
  produced_.notify_all();
}

void StreamFeed::Finish() {
  finished_.store(true, std::memory_order_release);
  Produced();
}

}  // namespace platform
