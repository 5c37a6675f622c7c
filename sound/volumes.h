#pragma once

namespace sound {

// The player's own volumes, on top of what the game plays: one for the
// music (the menu's and the frames' music slots), one for the other sounds,
// each in percent, in steps of kVolumeStep; and a mute over both.
inline constexpr int kVolumeStep = 10;
inline constexpr int kLoudest = 100;

struct Volumes {
  int music = kLoudest;
  int sounds = kLoudest;
  bool muted = false;
  bool operator==(const Volumes&) const = default;
};

enum class VolumeGroup { Music, Sounds };

// A volume as the player keeps it: within 0 and 100, on a step.
int SteppedVolume(int percent);

// The factor a sample of the group is mixed with: 0 when muted, else the
// group's volume as a fraction.
float GainOf(const Volumes& volumes, VolumeGroup group);

}  // namespace sound
