/*
 * Turns a descriptor's readiness into calls on the event loop's thread. The waiting thread polls,
 * pushes an SDL event and sleeps until CallIfReadableEvent has run the call, then polls again. The
 * mutex guards the two flags that both threads use.
 */
#include "platform/desktop/readable_events.h"

#include <SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace platform {
namespace {

// Codes of the event: the thread woke the loop, or CallAgain did.
constexpr Sint32 kWoken = 0;
constexpr Sint32 kAgain = 1;

Uint32 EventType() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

// The instances that exist, all on the loop's thread: an event still queued
// for one destroyed meanwhile finds it gone.
std::unordered_set<ReadableEvents*>& Live() {
  static std::unordered_set<ReadableEvents*> live;
  return live;
}

void Push(ReadableEvents* events, Sint32 code) {
  SDL_Event event{};
  event.type = EventType();
  event.user.code = code;
  event.user.data1 = events;
  SDL_PushEvent(&event);
}

}  // namespace

ReadableEvents::ReadableEvents(int fd, std::function<void()> ready) : fd_(fd), ready_(std::move(ready)) {
  if (EventType() == static_cast<Uint32>(-1)) throw std::runtime_error("SDL has no event type left");
  stop_ = ::eventfd(0, EFD_CLOEXEC);
  if (stop_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  // When the thread cannot start, the constructor throws and the destructor never runs, so the
  // eventfd is closed here.
  try {
    thread_ = std::thread([this] { Wait(); });
  } catch (...) {
    ::close(stop_);
    throw;
  }
  Live().insert(this);
}

ReadableEvents::~ReadableEvents() {
  Live().erase(this);
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The thread may be in either of two waits: the notification ends the one for an answer, the
  // eventfd the one in poll. Both must end before the join.
  answered_.notify_all();
  ::eventfd_write(stop_, 1);
  thread_.join();
  ::close(stop_);
}

void ReadableEvents::CallAgain() { Push(this, kAgain); }

void ReadableEvents::Wait() {
  for (;;) {
    pollfd ready[2] = {{fd_, POLLIN, 0}, {stop_, POLLIN, 0}};
    if (::poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (ready[1].revents != 0) return;
    std::unique_lock lock(mutex_);
    // Set under the lock before the push, so even an immediate answer can only clear the flag
    // after it was set.
    calling_ = true;
    Push(this, kWoken);
    answered_.wait(lock, [this] { return !calling_ || stopping_; });
    if (stopping_) return;
  }
}

void ReadableEvents::Call(bool woken) {
  // The thread waits again once the call is over, however it ends.
  struct Answer {
    ReadableEvents& events;
    bool woken;
    ~Answer() {
      // A call from CallAgain answers no wake-up; clearing the flag for it could let the thread
      // poll again too early.
      if (!woken) return;
      {
        const std::lock_guard lock(events.mutex_);
        events.calling_ = false;
      }
      events.answered_.notify_all();
    }
  } answer{*this, woken};
  ready_();
}

bool CallIfReadableEvent(const SDL_Event& event) {
  if (event.type != EventType()) return false;
  auto* events = static_cast<ReadableEvents*>(event.user.data1);
  // The pointer is only looked up until the set confirms it, since the instance may be gone.
  if (Live().contains(events)) events->Call(event.user.code == kWoken);
  return true;
}

}  // namespace platform
