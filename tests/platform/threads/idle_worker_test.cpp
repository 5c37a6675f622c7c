#include "platform/threads/idle_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

using platform::HoldIdleWork;
using platform::IdleWorker;
using namespace std::chrono_literals;

// A job that tells when it ran.
struct Probe {
  std::promise<void> ran;
  std::future<void> done = ran.get_future();
  std::atomic<int> runs = 0;
  IdleWorker::Job Job() {
    return [this](const std::function<bool()>&) {
      if (runs++ == 0) ran.set_value();
    };
  }
  bool RanWithin(std::chrono::milliseconds time) { return done.wait_for(time) == std::future_status::ready; }
};

TEST(IdleWorker, AJobPostedOutsideAnEventStartsAtOnce) {
  IdleWorker worker(IdleWorker::Priority::Ordinary);
  Probe probe;
  worker.Post(probe.Job());
  EXPECT_TRUE(probe.RanWithin(10s));
}

// While the program answers an event, the worker waits for the answer to be
// on screen: it does not compete with it for the processors.
TEST(IdleWorker, AJobPostedWhileAnEventIsAnsweredWaitsForTheRelease) {
  IdleWorker worker(IdleWorker::Priority::Ordinary);
  Probe probe;
  {
    const HoldIdleWork answering;
    worker.Post(probe.Job());
  }
  EXPECT_FALSE(probe.RanWithin(100ms));
  platform::ReleaseIdleWork();
  EXPECT_TRUE(probe.RanWithin(10s));
  worker.WaitIdle();
  EXPECT_EQ(probe.runs, 1);
}

TEST(IdleWorker, WaitingForTheWorkerStartsAHeldJob) {
  IdleWorker worker(IdleWorker::Priority::Ordinary);
  Probe probe;
  {
    const HoldIdleWork answering;
    worker.Post(probe.Job());
  }
  worker.WaitIdle();
  EXPECT_EQ(probe.runs, 1);
}

TEST(IdleWorker, AHeldJobDroppedOrReplacedNeverRuns) {
  IdleWorker worker(IdleWorker::Priority::Ordinary);
  Probe dropped;
  Probe replaced;
  Probe last;
  {
    const HoldIdleWork answering;
    worker.Post(dropped.Job());
    worker.Drop();
    worker.Post(replaced.Job());
    worker.Post(last.Job());
  }
  platform::ReleaseIdleWork();
  worker.WaitIdle();
  EXPECT_EQ(dropped.runs, 0);
  EXPECT_EQ(replaced.runs, 0);
  EXPECT_EQ(last.runs, 1);
}

// A worker that ends with a job held is forgotten: the next release does
// not reach for it.
TEST(IdleWorker, AWorkerThatEndsWithAHeldJobIsForgotten) {
  Probe probe;
  {
    auto worker = std::make_unique<IdleWorker>(IdleWorker::Priority::Ordinary);
    const HoldIdleWork answering;
    worker->Post(probe.Job());
  }
  platform::ReleaseIdleWork();
  EXPECT_EQ(probe.runs, 0);
}

}  // namespace
