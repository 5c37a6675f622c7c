#include "platform/desktop/one_shot_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

namespace platform {

OneShotTimer::OneShotTimer(std::function<void()> expired) : expired_(std::move(expired)) {}

// The waiting thread ends before the descriptor it waits on is closed.
OneShotTimer::~OneShotTimer() { events_.reset(); }

void OneShotTimer::Start(std::chrono::milliseconds after) {
  if (!events_) {
    timer_.Reset(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
    if (timer_.get() < 0) throw std::system_error(errno, std::generic_category(), "timerfd_create");
    events_ = std::make_unique<ReadableEvents>(timer_.get(), [this] { Ready(); });
  }
  // A zero time would disarm the host's timer instead of expiring at once.
  Set(std::max(after, std::chrono::milliseconds(1)));
  running_ = true;
}

void OneShotTimer::Stop() {
  if (events_) Set(std::chrono::milliseconds(0));
  running_ = false;
}

void OneShotTimer::Set(std::chrono::milliseconds after) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(after);
  itimerspec when{};
  when.it_value.tv_sec = static_cast<time_t>(seconds.count());
  when.it_value.tv_nsec = static_cast<long>(std::chrono::nanoseconds(after - seconds).count());
  if (::timerfd_settime(timer_.get(), 0, &when, nullptr) != 0) {
    throw std::system_error(errno, std::generic_category(), "timerfd_settime");
  }
}

// Setting the timer again forgets an expiry not yet read: a Start or Stop
// made after the time ran out, but before this call, finds nothing to read.
void OneShotTimer::Ready() {
  uint64_t expiries = 0;
  if (::read(timer_.get(), &expiries, sizeof expiries) != static_cast<ssize_t>(sizeof expiries)) return;
  running_ = false;
  expired_();
}

}  // namespace platform
