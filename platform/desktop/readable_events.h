#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

union SDL_Event;

namespace platform {

// Calls `ready` on the event loop's thread, between two events, when a
// descriptor has something to read: a thread of its own waits on the
// descriptor and wakes the loop with an event. It waits again only once the
// call is over, so one call answers all that came before it and `ready`
// should read all there is; what comes during the call makes one call more.
// An error that `ready` throws goes to the general error handler.
class ReadableEvents {
 public:
  ReadableEvents(int fd, std::function<void()> ready);
  ~ReadableEvents();
  ReadableEvents(const ReadableEvents&) = delete;
  ReadableEvents& operator=(const ReadableEvents&) = delete;

  // One call more, at the loop's next turn, as if the descriptor had
  // become readable: for what a nested loop (a message box's) must leave to
  // the loop it returns to.
  void CallAgain();

 private:
  friend bool CallIfReadableEvent(const SDL_Event& event);
  void Wait();
  void Call(bool woken);

  int fd_;
  int stop_ = -1;  // an eventfd that ends the waiting
  std::function<void()> ready_;
  std::mutex mutex_;
  std::condition_variable answered_;
  bool calling_ = false;  // the loop has been woken and has not yet called
  bool stopping_ = false;
  std::thread thread_;
};

// The event loop's part: true when `event` was one of ReadableEvents' (its
// call made, when its ReadableEvents is still there).
bool CallIfReadableEvent(const SDL_Event& event);

}  // namespace platform
