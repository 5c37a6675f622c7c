#include "platform/threads/idle_worker.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <system_error>

namespace platform {
namespace {

// The lowest priority of ordinary threads: beside a busy thread of the
// program it gets a sixtieth of a shared processor, and a free one whole.
void LowerPriority() { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19); }

}  // namespace

IdleWorker::~IdleWorker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    ++generation_;
  }
  changed_.notify_all();
  thread_.join();
}

bool IdleWorker::Start() {
  if (thread_.joinable()) return true;
  try {
    thread_ = std::thread(&IdleWorker::Work, this);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void IdleWorker::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (!Start()) return;
    ++generation_;
    waiting_ = std::move(job);
  }
  changed_.notify_all();
}

void IdleWorker::Drop() {
  std::lock_guard lock(mutex_);
  ++generation_;
  waiting_ = nullptr;
}

void IdleWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !running_; });
}

void IdleWorker::Work() {
  if (priority_ == Priority::Low) LowerPriority();
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || waiting_; });
    if (stopping_) return;
    const Job job = std::move(waiting_);
    waiting_ = nullptr;
    const uint64_t mine = generation_;
    running_ = true;
    lock.unlock();
    try {
      job([this, mine] {
        std::lock_guard check(mutex_);
        return generation_ != mine;
      });
    } catch (...) {
      // Work ahead that failed is done again, with its error, when it is
      // really needed.
    }
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace platform
