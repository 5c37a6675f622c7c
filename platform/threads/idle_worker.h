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

  // The job replaces the one waiting; the one running is dropped. Posted
  // while the program answers the user (see HoldIdleWork), it starts when
  // the answer is on screen.
  void Post(Job job);
  // Nothing waits any more, and the job running is dropped.
  void Drop();
  // Returns when no job waits or runs; a job held back starts now.
  void WaitIdle();

 private:
  friend void ReleaseIdleWork();
  bool Start();
  void Work();
  void Release();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  Job waiting_;
  Priority priority_;
  uint64_t generation_ = 0;  // a job runs while it stays that of its posting
  bool running_ = false;
  bool stopping_ = false;
  bool held_ = false;  // the waiting job starts at the next ReleaseIdleWork
};

// The program's answer to the user comes before the work it does ahead: a
// job posted while an input event is handled (while a HoldIdleWork lasts on
// the posting thread) waits until ReleaseIdleWork, which the event loop
// calls once the answer is painted. Started at once, the worker would
// compete with the painting for the processors and their memory.
class HoldIdleWork {
 public:
  HoldIdleWork();
  ~HoldIdleWork();
  HoldIdleWork(const HoldIdleWork&) = delete;
  HoldIdleWork& operator=(const HoldIdleWork&) = delete;
};

// Starts the jobs held back.
void ReleaseIdleWork();

}  // namespace platform
