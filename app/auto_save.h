#pragma once

#include <memory>

#include "engine/game_session.h"
#include "platform/desktop/readable_events.h"
#include "platform/files/unique_fd.h"
#include "platform/threads/idle_worker.h"

namespace app {

// Writes the session's automatic saves on a thread of their own, once the
// answer to the user is on screen, and asks for one every five minutes of
// play. What is left to write is written before it goes.
class AutoSaver {
 public:
  explicit AutoSaver(engine::GameSession& session);
  ~AutoSaver();
  AutoSaver(const AutoSaver&) = delete;
  AutoSaver& operator=(const AutoSaver&) = delete;

  static constexpr int kPlaySeconds = 300;

 private:
  engine::GameSession& session_;
  platform::IdleWorker writer_{platform::IdleWorker::Priority::Ordinary};
  platform::UniqueFd timer_;
  std::unique_ptr<platform::ReadableEvents> ticks_;
};

}  // namespace app
