#pragma once

#include <array>
#include <cstdint>

#include "platform/files/host_file.h"
#include "sound/volumes.h"

namespace sound {

// A stream handle of the audio output; 0 is no stream.
using StreamHandle = uint32_t;

// The audio library as the program uses it: the device opened once, a
// stream made from a file (0 on any failure), played, and stopped at once.
// Stopping 0, or a stream that has ended, does no harm. The player's
// volumes scale each stream by its group, the streams already playing too.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Without a device the program runs silent: every stream is then 0.
  virtual void OpenDevice() = 0;
  virtual StreamHandle CreateStream(const platform::HostFile& file, bool loop, VolumeGroup group) = 0;
  virtual void SetVolumes(const Volumes& volumes) = 0;
  virtual void Play(StreamHandle stream) = 0;
  virtual void Stop(StreamHandle stream) = 0;
  // No slot holds the stream any more: it may go once it has stopped or
  // ended.
  virtual void Forget(StreamHandle stream) = 0;
};

// The output of a program without sound: every stream creation gives 0.
class SilentOutput : public AudioOutput {
 public:
  void OpenDevice() override {}
  StreamHandle CreateStream(const platform::HostFile&, bool, VolumeGroup) override { return 0; }
  void SetVolumes(const Volumes&) override {}
  void Play(StreamHandle) override {}
  void Stop(StreamHandle) override {}
  void Forget(StreamHandle) override {}
};

// The seven sound slots. The menu window owns the first five, the player
// window the last two; the two music slots loop.
enum class Slot { MenuMusic, MenuHover, MenuClick, DialogHover, DialogClick, FrameMusic, FrameSound };

class SoundSlots {
 public:
  explicit SoundSlots(AudioOutput& output) : output_(output) {}

  // Starts a file in a slot: a new stream, looping for the music slots, goes
  // into the slot even when it is 0, and plays. The stream the slot held
  // before is not stopped: a sound still playing goes on to its end, and
  // only then is it freed.
  void Play(Slot slot, const platform::HostFile& file);
  // Stops the slot's stream at once; the slot keeps its handle.
  void Stop(Slot slot);
  StreamHandle Handle(Slot slot) const { return handles_[static_cast<size_t>(slot)]; }

 private:
  AudioOutput& output_;
  std::array<StreamHandle, 7> handles_{};
};

}  // namespace sound
