/*
 * Turns the player's percentages into gains for mixing.
 */
#include "sound/volumes.h"

#include <algorithm>

namespace sound {

int SteppedVolume(int percent) {
  const int within = std::clamp(percent, 0, kLoudest);
  // Half a step added rounds to the nearest: 44 gives 40, 45 gives 50.
  return (within + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
}

float GainOf(const Volumes& volumes, VolumeGroup group) {
  if (volumes.muted) return 0.0f;
  const int percent = group == VolumeGroup::Music ? volumes.music : volumes.sounds;
  return static_cast<float>(SteppedVolume(percent)) / static_cast<float>(kLoudest);
}

}  // namespace sound
