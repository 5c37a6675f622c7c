#pragma once

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "sound/sound_slots.h"

namespace sound {

// Sets the mixer's group gains to the player's volumes.
void ApplyVolumes(platform::Mixer& mixer, const Volumes& volumes);

// The program's audio: streams mixed on the system's default output.
class MixerOutput : public AudioOutput {
 public:
  MixerOutput() : device_(mixer_) {}

  void OpenDevice() override;
  StreamHandle CreateStream(const platform::HostFile& file, bool loop, VolumeGroup group) override;
  void SetVolumes(const Volumes& volumes) override { ApplyVolumes(mixer_, volumes); }
  void Play(StreamHandle stream) override { mixer_.Play(stream); }
  void Stop(StreamHandle stream) override { mixer_.Stop(stream); }
  void Forget(StreamHandle stream) override { mixer_.Forget(stream); }

 private:
  platform::Mixer mixer_;
  platform::AudioDevice device_;
};

}  // namespace sound
