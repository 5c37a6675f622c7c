/*
 * Keeps one line of progress on a terminal, rewritten in place and erased by End. A mutex guards
 * its state, so that calls from several threads do not mix their output.
 */
#include "app/commands/check_progress.h"

#include <algorithm>
#include <string>
#include <utility>

namespace app {

// `start_` calls `now_`, so the class must declare `now_` before it.
ProgressLine::ProgressLine(std::ostream& err, bool terminal, std::function<Clock::time_point()> now)
    : err_(err), terminal_(terminal), now_(std::move(now)), start_(now_()) {}

void ProgressLine::Checked(size_t checked, size_t total) {
  if (!terminal_) return;
  const std::lock_guard lock(mutex_);
  const Clock::time_point now = now_();
  if (now - start_ < kQuietFor || (length_ > 0 && now - shown_ < kShownFor)) return;
  const std::string line = "checking frame " + std::to_string(checked) + " of " + std::to_string(total);
  // A shorter line than the last one leaves none of the last one behind.
  err_ << '\r' << line << std::string(length_ > line.size() ? length_ - line.size() : 0, ' ') << std::flush;
  // The longest length is kept, so End blanks all that was written.
  length_ = std::max(length_, line.size());
  shown_ = now;
}

void ProgressLine::End() {
  const std::lock_guard lock(mutex_);
  if (length_ == 0) return;
  err_ << '\r' << std::string(length_, ' ') << '\r' << std::flush;
  length_ = 0;
}

}  // namespace app
