#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

class DecodedStream;

// Audio streams made from MP3 files and summed into one output, as the audio
// library of the original was used: a stream is created (0 on any failure),
// played, and stopped at once. Streams decode while they play, so creating
// one costs the same for a click and for a ten-minute song.
//
// The program's thread creates, plays, stops and forgets streams; the audio
// thread calls Mix. Both may run at once: a mutex guards the streams.
class Mixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // 0 when the file cannot be opened or holds no playable MP3 audio.
  uint32_t CreateStream(const std::filesystem::path& file, bool loop);
  void Play(uint32_t stream);
  // Silences the stream at once; 0, or a stream that ended, is harmless.
  void Stop(uint32_t stream);
  // No one will ask for the stream any more: it is freed once it has
  // stopped or ended, and plays on to its end until then.
  void Forget(uint32_t stream);

  // Sums the playing streams into `frames` stereo frames of `out`, each
  // sample within -1 to 1. Called on the audio thread.
  void Mix(float* out, int frames);

  // Streams that exist (playing, or held by someone).
  size_t StreamCount();
  bool IsPlaying(uint32_t stream);

 private:
  struct Entry {
    std::unique_ptr<DecodedStream> stream;
    bool playing = false;
    bool forgotten = false;
  };
  void FreeFinished();

  std::mutex mutex_;
  std::map<uint32_t, Entry> streams_;  // guarded by mutex_; the audio thread reads it
  uint32_t lastHandle_ = 0;
};

}  // namespace platform
