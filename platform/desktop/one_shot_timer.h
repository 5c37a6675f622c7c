#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/desktop/readable_events.h"
#include "platform/files/unique_fd.h"

namespace platform {

// Calls `expired` once on the event loop's thread, between two events, when
// the time of the last Start has passed, unless Stop came first. A Start
// while the time runs starts it anew. The host's timer and the thread that
// waits on it are made at the first Start: a window that never starts its
// timer costs nothing. An error that `expired` throws goes to the general
// error handler.
class OneShotTimer {
 public:
  explicit OneShotTimer(std::function<void()> expired);
  ~OneShotTimer();
  OneShotTimer(const OneShotTimer&) = delete;
  OneShotTimer& operator=(const OneShotTimer&) = delete;

  void Start(std::chrono::milliseconds after);
  void Stop();
  bool Running() const { return running_; }

 private:
  void Set(std::chrono::milliseconds after);
  void Ready();

  std::function<void()> expired_;
  UniqueFd timer_;
  std::unique_ptr<ReadableEvents> events_;
  bool running_ = false;
};

}  // namespace platform
