#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/audio/sample_ring.h"

namespace platform {

// What three threads share about one stream: its worker decodes ahead into
// the ring, the audio thread mixes from it, the program's thread plays,
// stops and frees the stream. The audio thread takes no lock here and makes
// no system call: it does not wake the worker, which looks for room in the
// ring every kRefillPeriod on its own while the stream plays. The worker of
// a stream that does not play sleeps until it is played or freed: a
// program that holds sounds it does not play uses no processor time.
class StreamFeed {
 public:
  // Far less than the half second decoded ahead, so the ring never runs dry
  // while the file keeps up.
  static constexpr std::chrono::milliseconds kRefillPeriod{20};

  StreamFeed(int frames, int channels) : ring_(frames, channels) {}

  // The program's thread.
  void SetPlaying(bool playing);
  bool IsPlaying() const { return playing_.load(std::memory_order_acquire); }
  // The stream is freed: its worker stops at its next step.
  void Cancel();
  // Wakes the worker to fill the ring now, and waits until the ring is full
  // or holds the rest of the sound.
  void WaitUntilBuffered();

  // The audio thread: adds the next frames of a playing stream to `out`.
  // Frames the worker has not decoded yet stay silent and follow later; a
  // stream whose sound has all been mixed stops playing.
  void MixInto(float* out, int frames);

  // The worker.
  SampleRing& Ring() { return ring_; }
  // Until the ring has room; false when the stream was freed meanwhile.
  bool WaitForRoom();
  void Produced();
  // The ring holds the whole rest of the sound.
  void Finish();
  // The worker has let go of its decoder and returns.
  void Exited() { exited_.store(true, std::memory_order_release); }
  bool HasExited() const { return exited_.load(std::memory_order_acquire); }

 private:
  void Wake();

  SampleRing ring_;
  std::atomic<bool> playing_{false};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> exited_{false};
  std::atomic<uint32_t> produced_{0};  // moved by the worker; WaitUntilBuffered waits on it
  // The worker's sleep, cut short by Cancel and WaitUntilBuffered; never by
  // the audio thread.
  std::mutex wakeMutex_;
  std::condition_variable wake_;
};

}  // namespace platform
