#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// A thread of low priority that works on one job at a time: work done ahead
// for the user, which the user's own actions always overtake. Without a
// thread the work is simply not done.
class IdleWorker {
 public:
  // The job asks `dropped` between its steps and stops when it says so.
  using Job = std::function<void(const std::function<bool()>& dropped)>;

  // A worker of low priority runs only where the processors have nothing
  // else to do; tests that wait for it take the ordinary one.
  enum class Priority { Low, Ordinary };
  explicit IdleWorker(Priority priority = Priority::Low) : priority_(priority) {}
  IdleWorker(const IdleWorker&) = delete;
  IdleWorker& operator=(const IdleWorker&) = delete;
  ~IdleWorker();

  // The job replaces the one waiting; the one running is dropped.
  void Post(Job job);
  // Nothing waits any more, and the job running is dropped.
  void Drop();
  // Returns when no job waits or runs.
  void WaitIdle();

 private:
  bool Start();
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  Job waiting_;
  Priority priority_;
  uint64_t generation_ = 0;  // a job runs while it stays that of its posting
  bool running_ = false;
  bool stopping_ = false;
};

}  // namespace platform
