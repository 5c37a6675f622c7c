// The work that the program does while the display opens has ended when
// the display is open, whether it was opening or open already.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/controls/event_loop.h"

namespace {

TEST(VideoStart, ThePreparationsAreDoneWhenTheDisplayIsOpen) {
  for (int start = 0; start < 2; ++start) {
    std::atomic<int> done{0};
    const auto slowJob = [&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      ++done;
    };
    ASSERT_TRUE(platform::StartVideo({slowJob, slowJob})) << platform::VideoError();
    EXPECT_EQ(done, 2) << (start == 0 ? "opening" : "open already");
  }
}

}  // namespace
