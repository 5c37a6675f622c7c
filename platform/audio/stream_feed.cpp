#include "platform/audio/stream_feed.h"

namespace platform {

// Taking the worker's lock puts the wake either before the worker looks at
// the ring or after it sleeps, never between.
void StreamFeed::Wake() {
  std::unique_lock lock(wakeMutex_);
  lock.unlock();
  wake_.notify_all();
}

// Also called by the audio thread when the sound is over; a stream that
// stops wakes no one.
void StreamFeed::SetPlaying(bool playing) {
  playing_.store(playing, std::memory_order_release);
  if (playing) Wake();
}

void StreamFeed::Cancel() {
  cancelled_.store(true, std::memory_order_release);
  Wake();
}

void StreamFeed::WaitUntilBuffered() {
  Wake();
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
  if (ring_.AddTo(out, frames) < frames && finished) SetPlaying(false);
}

bool StreamFeed::WaitForRoom() {
  std::unique_lock lock(wakeMutex_);
  while (!cancelled_.load(std::memory_order_acquire) && ring_.Free() == 0) {
    if (IsPlaying()) {
      wake_.wait_for(lock, kRefillPeriod);
    } else {
      wake_.wait(lock);
    }
  }
  return !cancelled_.load(std::memory_order_acquire);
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
