#pragma once

#include <functional>

#include "engine/headless_session.h"
#include "fixtures.h"

namespace bench {

// Makes the session decode the pictures its windows would show, as the
// windows decode them.
void DecodeAsTheWindows(engine::HeadlessSession& session);

// The game of a benchmark played by the engine's headless session: no
// window, no display, no sound; the pictures are decoded as the windows
// decode them, so presenting a frame costs what the engine and the decoder
// cost and nothing is drawn.
class WindowlessPlayer {
 public:
  explicit WindowlessPlayer(const TempGame& game);

  // Presents the frame at `index` of the frame list, as a jump to it does.
  void Present(int index);

 private:
  engine::HeadlessSession session_;
};

// The same after New game, for benchmarks that play on by the engine's
// events; an event that fails throws, with the player's message.
struct HeadlessPlay {
  explicit HeadlessPlay(const TempGame& game);
  void Do(const std::function<void(engine::GameSession&)>& event);

  engine::HeadlessSession headless;
};

}  // namespace bench
