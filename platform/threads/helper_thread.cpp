/*
 * Hands one piece of work at a time to a lasting thread, started at first need. One condition
 * variable signals both ways: the work pointer set, and cleared again when done. There is a single
 * slot, so two threads must not share work through one object at once.
 */
#include "platform/threads/helper_thread.h"

#include <system_error>
#include <utility>

namespace platform {

HelperThread::~HelperThread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool HelperThread::Start() {
  if (thread_.joinable()) return true;
  if (std::thread::hardware_concurrency() < 2) return false;
  try {
    thread_ = std::thread(&HelperThread::Work, this);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void HelperThread::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || work_; });
    if (stopping_) return;
    // Unlocked so that the caller can take the mutex while the work runs.
    lock.unlock();
    std::exception_ptr error;
    try {
      (*work_)();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    error_ = error;
    work_ = nullptr;
    changed_.notify_all();
  }
}

void HelperThread::Share(const std::function<void()>& mine, const std::function<void()>& theirs) {
  if (!Start()) {
    theirs();
    mine();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    work_ = &theirs;
  }
  changed_.notify_all();
  // Held back until the helper is done, which still uses the caller's `theirs`. When both fail,
  // this one is thrown.
  std::exception_ptr myError;
  try {
    mine();
  } catch (...) {
    myError = std::current_exception();
  }
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return work_ == nullptr; });
  if (myError) std::rethrow_exception(myError);
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

}  // namespace platform
