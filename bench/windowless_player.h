#pragma once

#include "app/player.h"
#include "fixtures.h"
#include "sound/sound_slots.h"

namespace bench {

// The player started on a benchmark's game without a display or sound, so
// presenting a frame costs what the engine costs and nothing is drawn.
class WindowlessPlayer {
 public:
  // Enters the game's folder first, as a player started there would be.
  explicit WindowlessPlayer(const TempGame& game);

  // Presents the frame at `index` of the frame list, as a jump to it does.
  void Present(int index);

 private:
  sound::SilentOutput silent_;
  app::Player player_;
};

}  // namespace bench
