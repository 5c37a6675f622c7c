#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// A second thread that stays for the next work: starting a thread for each
// piece of work would cost as much as the work.
class HelperThread {
 public:
  HelperThread() = default;
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;
  ~HelperThread();

  // Runs `theirs` on the helper and `mine` here at the same time, and
  // returns when both are done; a failure of either is thrown here. Without
  // a second processor, or when no thread can be started, both run here.
  void Share(const std::function<void()>& mine, const std::function<void()>& theirs);

 private:
  bool Start();
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  const std::function<void()>* work_ = nullptr;
  bool stopping_ = false;
  std::exception_ptr error_;
};

}  // namespace platform
