/*
 * Counts the bytes of live shares under one mutex, the constructor blocking until its bytes fit
 * and the destructor waking those that wait.
 */
#include "platform/pictures/decode_budget.h"

#include <algorithm>

namespace platform {

DecodeBudget::Share::Share(DecodeBudget& budget, size_t bytes) : budget_(budget), bytes_(bytes) {
  std::unique_lock lock(budget_.mutex_);
  budget_.released_.wait(lock, [&] { return budget_.held_ == 0 || budget_.held_ + bytes_ <= budget_.bytes_; });
  budget_.held_ += bytes_;
  budget_.peak_ = std::max(budget_.peak_, budget_.held_);
}

DecodeBudget::Share::~Share() {
  {
    const std::lock_guard lock(budget_.mutex_);
    budget_.held_ -= bytes_;
  }
  // Waiters need different amounts, so all of them test again.
  budget_.released_.notify_all();
}

size_t DecodeBudget::Peak() const {
  const std::lock_guard lock(mutex_);
  return peak_;
}

}  // namespace platform
