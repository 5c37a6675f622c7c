#include "sound/sound_slots.h"

namespace sound {

void SoundSlots::Play(Slot slot, const platform::HostFile& file) {
  // The music slots loop, and the music volume is theirs.
  const bool music = slot == Slot::MenuMusic || slot == Slot::FrameMusic;
  StreamHandle& handle = handles_[static_cast<size_t>(slot)];
  if (handle != 0) output_.Forget(handle);
  handle = output_.CreateStream(file, music, music ? VolumeGroup::Music : VolumeGroup::Sounds);
  if (handle != 0) output_.Play(handle);
}

void SoundSlots::Stop(Slot slot) { output_.Stop(handles_[static_cast<size_t>(slot)]); }

}  // namespace sound
