#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/byte_source.h"

namespace platform {

class StreamFeed;

// Audio streams made from sound files and summed into one output, as the
// audio library of the games' platform was used: a stream is created (0 on any
// failure), played, and stopped at once.
//
// Each stream has a worker thread of its own that reads the file and
// decodes about half a second ahead into a ring of samples. The audio
// thread calls Mix, which only adds up what the workers decoded: it never
// reads a file or runs a decoder, so a slow disk makes one stream fall
// silent for a moment, never the others, and never the program's thread.
// Creating a stream reads only the file's header, so it costs the same for
// a click and for a ten-minute song.
//
// Every stream belongs to one of kGroups groups, and each group has a gain
// that the user sets (a volume of the program's own); the group's streams
// are summed, then scaled by it.
class Mixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  // Decoded ahead of what plays.
  static constexpr int kAheadFrames = kRate / 2;
  static constexpr int kGroups = 2;

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // 0 when the file cannot be opened or holds no sound that can be played
  // (MP3, MP2, WAV or Ogg Vorbis, told by its content).
  uint32_t CreateStream(const std::filesystem::path& file, bool loop, int group = 0);
  uint32_t CreateStream(std::unique_ptr<ByteSource> source, bool loop, int group = 0);
  void Play(uint32_t stream);
  // Silences the stream at once; 0, or a stream that ended, is harmless.
  void Stop(uint32_t stream);
  // No one will ask for the stream any more: it is freed once it has
  // stopped or ended, and plays on to its end until then.
  void Forget(uint32_t stream);

  // The group's gain from 0 (silent) to 1 (as the file has it), taken at
  // the next mix. A change glides over one mix call, so a volume turned
  // while a sound plays never clicks.
  void SetGroupGain(int group, float gain);

  // Sums the playing streams into `frames` stereo frames of `out`, each
  // sample within -1 to 1. Called on the audio thread.
  void Mix(float* out, int frames);

  // Streams that exist (playing, or held by someone).
  size_t StreamCount();
  bool IsPlaying(uint32_t stream);
  // Waits until every stream has kAheadFrames decoded, or the whole rest
  // of its sound: a test or a benchmark then pulls sound at once, as a
  // device would after the first moment. Not for use while a device plays.
  void WaitUntilBuffered();

 private:
  struct Entry {
    std::shared_ptr<StreamFeed> feed;
    std::thread worker;
    bool forgotten = false;
    int group = 0;
  };
  // The most frames mixed at once: the groups' sums are made in buffers
  // of this size, never allocated on the audio thread.
  static constexpr int kMixChunk = 4096;
  struct LiveStream {
    std::shared_ptr<StreamFeed> feed;
    int group = 0;
  };

  std::shared_ptr<StreamFeed> Find(uint32_t stream);
  void MixChunk(float* out, int frames);
  void AddGroup(int group, float* out, int frames);
  void FreeFinished();
  void PublishLive();
  void JoinExitedWorkers();

  std::mutex mutex_;  // the program's side; the audio thread never takes it
  std::map<uint32_t, Entry> streams_;
  std::vector<Entry> freed_;  // workers told to stop, joined once they have
  uint32_t lastHandle_ = 0;

  // The streams the audio thread mixes: Mix holds liveMutex_ while it runs,
  // the program's thread only to swap in a new list. A feed taken off the
  // list is destroyed by the program's thread or its worker, once Mix has
  // let go of it.
  std::mutex liveMutex_;
  std::vector<LiveStream> live_;

  std::array<std::atomic<float>, kGroups> gains_{1.0f, 1.0f};  // as the user set them
  // The audio thread's own: the gains it mixed with last, and the sums.
  std::array<float, kGroups> mixedGains_{1.0f, 1.0f};
  std::array<std::vector<float>, kGroups> sums_;
};

}  // namespace platform
