#pragma once

#include <cstddef>

#include "platform/desktop/stage.h"
#include "sound/volumes.h"

namespace ui {

// Pictures kept and decoded ahead, by default: four pictures of 800x600
// beside the frame on screen (the frames it leads to and one or two shown
// before). More would keep pictures that are seldom wanted again at the
// cost of half the player's memory.
inline constexpr int kDefaultPictureCacheMiB = 8;
inline constexpr int kLargestPictureCacheMiB = 1024;

// What the user sets for the player itself, whatever game it plays.
struct PlayerSettings {
  platform::DisplayChoice display;
  sound::Volumes volumes;
  int pictureCacheMiB = kDefaultPictureCacheMiB;
  bool operator==(const PlayerSettings&) const = default;
  size_t PictureCacheBytes() const { return static_cast<size_t>(pictureCacheMiB) << 20; }
};

// Where the windows change the settings (the settings panel, the mute key);
// the program applies and keeps them.
class SettingsDoor {
 public:
  virtual ~SettingsDoor() = default;
  virtual PlayerSettings Current() const = 0;
  virtual void Change(const PlayerSettings& settings) = 0;
};

}  // namespace ui
