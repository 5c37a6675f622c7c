#pragma once

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "sound/sound_slots.h"

namespace sound {

// The program's audio: streams mixed on the system's default output.
class MixerOutput : public AudioOutput {
 public:
  MixerOutput() : device_(mixer_) {}

  void OpenDevice() override;
  StreamHandle CreateStream(const platform::HostFile& file, bool loop) override;
  void Play(StreamHandle stream) override { mixer_.Play(stream); }
  void Stop(StreamHandle stream) override { mixer_.Stop(stream); }
  void Forget(StreamHandle stream) override { mixer_.Forget(stream); }

 private:
  platform::Mixer mixer_;
  platform::AudioDevice device_;
};

}  // namespace sound
