#include "engine/picture_probe_queue.h"

#include <utility>

namespace engine {
namespace {

// A sleeping helper is woken for this many pictures at once: waking it for
// each costs the checker more than the decoding it hands over.
constexpr size_t kBatch = 16;

}  // namespace

PictureProbeQueue::PictureProbeQueue(CheckProbes& probes, unsigned helpers) : probes_(probes) {
  for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Work(); });
}

PictureProbeQueue::~PictureProbeQueue() {
  {
    const std::lock_guard lock(mutex_);
    closed_ = true;
  }
  added_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void PictureProbeQueue::Add(std::string name, platform::HostFile file, size_t position) {
  bool waiting = false;
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(name), std::move(file), position, std::nullopt});
    waiting = waiting_ > 0 && jobs_.size() - next_ >= kBatch;
  }
  if (waiting) added_.notify_one();
}

bool PictureProbeQueue::DoOne(std::unique_lock<std::mutex>& lock) {
  if (next_ == jobs_.size()) return false;
  const size_t taken = next_++;
  // The vector may grow while the lock is released: work on a copy.
  const platform::HostFile file = jobs_[taken].file;
  lock.unlock();
  std::optional<ProbeFault> fault = probes_.PictureFault(file);
  lock.lock();
  jobs_[taken].fault = std::move(fault);
  if (++finished_ == jobs_.size()) done_.notify_all();
  return true;
}

void PictureProbeQueue::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    if (DoOne(lock)) continue;
    if (closed_) return;
    ++waiting_;
    added_.wait(lock);
    --waiting_;
  }
}

std::vector<PictureProbeQueue::Fault> PictureProbeQueue::Finish() {
  std::unique_lock lock(mutex_);
  while (DoOne(lock)) {
  }
  done_.wait(lock, [this] { return finished_ == jobs_.size(); });
  std::vector<Fault> faults;
  for (Job& job : jobs_) {
    if (job.fault) faults.push_back({job.position, std::move(job.name), std::move(*job.fault)});
  }
  jobs_.clear();
  next_ = finished_ = 0;
  return faults;
}

}  // namespace engine
