#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <ostream>

namespace app {

// The line on standard error that tells how far a long check has come:
// "checking frame N of M", written over itself with a carriage return. It
// shows only on a terminal, where someone waits, and only once the check
// has run for kQuietFor, so that a short check prints nothing but its
// report; it changes at most every kShownFor.
class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kQuietFor = std::chrono::seconds(2);
  static constexpr Clock::duration kShownFor = std::chrono::milliseconds(100);

  // The check starts now, as `now` tells the time.
  ProgressLine(std::ostream& err, bool terminal, std::function<Clock::time_point()> now = Clock::now);
  // A check cut short leaves no line behind either.
  ~ProgressLine() { End(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // From any of the threads that check.
  void Checked(size_t checked, size_t total);
  // Takes the line away, if it was shown, before the report is printed.
  void End();

 private:
  std::mutex mutex_;
  std::ostream& err_;
  bool terminal_;
  std::function<Clock::time_point()> now_;
  Clock::time_point start_;
  Clock::time_point shown_{};
  size_t length_ = 0;  // of the line on screen, 0 when none is
};

}  // namespace app
