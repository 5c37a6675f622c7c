#include "app/auto_save.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

#include "engine/save_slots.h"

namespace app {

AutoSaver::AutoSaver(engine::GameSession& session)
    : session_(session), timer_(::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {
  session_.autoSave = [this](engine::GameSession::AutoSave save) {
    writer_.Post([save = std::move(save)](const std::function<bool()>& /*dropped*/) {
      try {
        engine::WriteAutoSave(save.gameFolder, save.frameIndex, save.state);
      } catch (...) {
        // A disk that takes no save keeps the one before; the game goes on.
      }
    });
  };
  // Without a timer the game is still saved whenever it is left.
  if (timer_.get() < 0) return;
  const itimerspec every{{kPlaySeconds, 0}, {kPlaySeconds, 0}};
  ::timerfd_settime(timer_.get(), 0, &every, nullptr);
  ticks_ = std::make_unique<platform::ReadableEvents>(timer_.get(), [this] {
    uint64_t expired = 0;
    [[maybe_unused]] const ssize_t read = ::read(timer_.get(), &expired, sizeof expired);
    // Only play counts: the menu and a game not begun have nothing new.
    if (session_.Player().PlayerShown()) session_.SaveAutomatically();
  });
}

AutoSaver::~AutoSaver() {
  ticks_.reset();
  session_.autoSave = nullptr;
  writer_.WaitIdle();
}

}  // namespace app
