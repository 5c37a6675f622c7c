/*
 * Joins the slots' audio interface to the platform's mixer and device.
 */
#include "sound/mixer_output.h"

namespace sound {

void MixerOutput::OpenDevice() { device_.Open(); }

StreamHandle MixerOutput::CreateStream(const platform::HostFile& file, bool loop, VolumeGroup group) {
  // The same cast in ApplyVolumes numbers the gain, so a stream obeys its group's volume.
  return device_.IsOpen() && !file.absent ? mixer_.CreateStream(file.path, loop, static_cast<int>(group)) : 0;
}

void ApplyVolumes(platform::Mixer& mixer, const Volumes& volumes) {
  for (const VolumeGroup group : {VolumeGroup::Music, VolumeGroup::Sounds}) {
    mixer.SetGroupGain(static_cast<int>(group), GainOf(volumes, group));
  }
}

}  // namespace sound
