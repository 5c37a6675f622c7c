#include "loop_wait.h"

#include <SDL.h>

#include <chrono>

#include "platform/desktop/event_loop.h"

namespace testing_support {

bool DispatchUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < until) {
    SDL_Event event;
    // The wait ends at the first event; its bound only looks at the clock.
    if (SDL_WaitEventTimeout(&event, 100) == 1) platform::DispatchEvent(event);
  }
  return done();
}

}  // namespace testing_support
