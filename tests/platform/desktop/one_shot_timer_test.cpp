// A timer's expiry handed to the event loop's thread, with SDL's dummy video
// driver. Each case waits for a timer that must expire; one that must not
// is given a far longer time and must not have been called by then.
#include "platform/desktop/one_shot_timer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "loop_wait.h"
#include "platform/desktop/event_loop.h"

namespace {

using namespace std::chrono_literals;
using platform::OneShotTimer;
using testing_support::DispatchUntil;

class OneShotTimerTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platform::StartVideo()) << SDL_GetError(); }

  int calls_ = 0;
  OneShotTimer timer_{[this] { ++calls_; }};
  // Expires after every time the cases give `timer_` to expire in.
  int laterCalls_ = 0;
  OneShotTimer later_{[this] { ++laterCalls_; }};
};

TEST_F(OneShotTimerTest, ExpiresOnceOnTheLoopsThreadAndCanStartAgain) {
  const std::thread::id loop = std::this_thread::get_id();
  std::thread::id calledOn;
  OneShotTimer timer([&] {
    calledOn = std::this_thread::get_id();
    ++calls_;
  });
  timer.Start(1ms);
  EXPECT_TRUE(timer.Running());
  ASSERT_TRUE(DispatchUntil([this] { return calls_ == 1; }));
  EXPECT_EQ(calledOn, loop);
  EXPECT_FALSE(timer.Running());
  timer.Start(0ms);
  ASSERT_TRUE(DispatchUntil([this] { return calls_ == 2; })) << "a zero time expires at once";
  later_.Start(50ms);
  ASSERT_TRUE(DispatchUntil([this] { return laterCalls_ == 1; }));
  EXPECT_EQ(calls_, 2) << "one call for each Start";
}

TEST_F(OneShotTimerTest, AStartWhileItRunsStartsTheTimeAnew) {
  timer_.Start(1ms);
  timer_.Start(1h);
  later_.Start(50ms);
  ASSERT_TRUE(DispatchUntil([this] { return laterCalls_ == 1; }));
  EXPECT_EQ(calls_, 0);
  EXPECT_TRUE(timer_.Running());
}

TEST_F(OneShotTimerTest, StopKeepsItFromExpiringEvenWhenItsTimeHasRunOut) {
  timer_.Start(1ms);
  timer_.Stop();
  EXPECT_FALSE(timer_.Running());
  later_.Start(50ms);
  ASSERT_TRUE(DispatchUntil([this] { return laterCalls_ == 1; }));
  EXPECT_EQ(calls_, 0);

  // The time run out and its event waiting for the loop, then stopped
  // before the loop hands the event on.
  timer_.Start(1ms);
  SDL_Event expiry{};
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (SDL_WaitEventTimeout(&expiry, 100) != 1 || expiry.type < SDL_USEREVENT) {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << "the time ran out without an event";
  }
  timer_.Stop();
  platform::DispatchEvent(expiry);
  later_.Start(50ms);
  ASSERT_TRUE(DispatchUntil([this] { return laterCalls_ == 2; }));
  EXPECT_EQ(calls_, 0);
}

}  // namespace
