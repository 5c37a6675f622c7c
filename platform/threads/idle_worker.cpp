#include "platform/threads/idle_worker.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The lowest priority of ordinary threads: beside a busy thread of the
// program it gets a sixtieth of a shared processor, and a free one whole.
void LowerPriority() { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19); }

thread_local int holdDepth = 0;

// The workers whose jobs are held back.
std::mutex heldMutex;
std::vector<IdleWorker*>& HeldWorkers() {
  static std::vector<IdleWorker*> workers;
  return workers;
}

void Forget(IdleWorker* worker) {
  std::lock_guard lock(heldMutex);
  std::erase(HeldWorkers(), worker);
}

}  // namespace

HoldIdleWork::HoldIdleWork() { ++holdDepth; }
HoldIdleWork::~HoldIdleWork() { --holdDepth; }

// Under the lock, so that no worker ends meanwhile.
void ReleaseIdleWork() {
  std::lock_guard lock(heldMutex);
  for (IdleWorker* worker : HeldWorkers()) worker->Release();
  HeldWorkers().clear();
}

IdleWorker::~IdleWorker() {
  Forget(this);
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
  const bool hold = holdDepth > 0;
  {
    std::lock_guard lock(mutex_);
    if (!Start()) return;
    ++generation_;
    waiting_ = std::move(job);
    held_ = hold;
  }
  if (!hold) {
    changed_.notify_all();
    return;
  }
  std::lock_guard lock(heldMutex);
  if (std::ranges::find(HeldWorkers(), this) == HeldWorkers().end()) HeldWorkers().push_back(this);
}

void IdleWorker::Release() {
  {
    std::lock_guard lock(mutex_);
    if (!std::exchange(held_, false)) return;
  }
  changed_.notify_all();
}

void IdleWorker::Drop() {
  std::lock_guard lock(mutex_);
  ++generation_;
  waiting_ = nullptr;
  held_ = false;
}

void IdleWorker::WaitIdle() {
  Forget(this);
  Release();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !running_; });
}

void IdleWorker::Work() {
  if (priority_ == Priority::Low) LowerPriority();
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || (waiting_ && !held_); });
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
