#pragma once

#include <memory>
#include <ostream>

#include "engine/game_session.h"
#include "engine/live_reload.h"
#include "platform/desktop/readable_events.h"
#include "platform/files/folder_watch.h"

namespace app {

// Live reload while the game is played, for its authors: the watch on the
// game's folders, the engine's reading of what changed, and the event loop
// woken when something did.
class GameWatch {
 public:
  // Why changes cannot be seen goes once to `err`; the game plays on.
  GameWatch(engine::GameSession& session, std::ostream& err);

 private:
  void Changed();

  platform::FolderWatch watch_;
  engine::LiveReload live_;
  std::unique_ptr<platform::ReadableEvents> events_;
};

}  // namespace app
