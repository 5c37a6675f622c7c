// A descriptor's data handed to the event loop's thread, with SDL's dummy
// video driver and a pipe for the descriptor.
#include "platform/desktop/readable_events.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/event_loop.h"
#include "platform/desktop/message_box.h"
#include "platform/errors/escaped_errors.h"

namespace {

using platform::ReadableEvents;

class ReadableEventsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::StartVideo()) << SDL_GetError();
    ASSERT_EQ(::pipe(pipe_), 0);
    previous_ = platform::SetErrorHandler([this](const std::exception_ptr& error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        errors_.emplace_back(e.what());
      }
    });
  }
  void TearDown() override {
    events_.reset();
    platform::SetErrorHandler(previous_);
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }

  // What the pipe holds, all of it, as each call finds it.
  void Start(const std::function<void(const std::string& read)>& alsoDo = {}) {
    events_ = std::make_unique<ReadableEvents>(pipe_[0], [this, alsoDo] {
      std::string read;
      char bytes[64];
      while (Waiting() > 0) {
        const ssize_t got = ::read(pipe_[0], bytes, sizeof bytes);
        if (got <= 0) break;
        read.append(bytes, static_cast<size_t>(got));
      }
      calls_.push_back(read);
      if (alsoDo) alsoDo(read);
    });
  }
  int Waiting() const {
    int waiting = 0;
    return ::ioctl(pipe_[0], FIONREAD, &waiting) == 0 ? waiting : 0;
  }
  void Put(const std::string& bytes) {
    ASSERT_EQ(::write(pipe_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Runs the event loop until `done`, or until a time no machine needs has
  // passed (an event from another thread then ends the wait).
  void RunUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::mutex mutex;
    std::condition_variable ended;
    bool over = false;
    std::thread alarm([&] {
      std::unique_lock lock(mutex);
      if (ended.wait_until(lock, until, [&over] { return over; })) return;
      SDL_Event event{};
      event.type = SDL_USEREVENT;
      SDL_PushEvent(&event);
    });
    platform::RunEventLoop([&] { return done() || std::chrono::steady_clock::now() >= until; });
    {
      const std::lock_guard lock(mutex);
      over = true;
    }
    ended.notify_all();
    alarm.join();
  }
  bool Calls(size_t count) {
    RunUntil([this, count] { return calls_.size() >= count; });
    return calls_.size() == count;
  }

  int pipe_[2] = {-1, -1};
  std::unique_ptr<ReadableEvents> events_;
  std::vector<std::string> calls_;
  std::vector<std::string> errors_;
  platform::ErrorHandler previous_;
};

// All that came before a call is one call; what comes during it, one more.
TEST_F(ReadableEventsTest, EachWakeIsOneCallOnTheLoopsThread) {
  const std::thread::id loop = std::this_thread::get_id();
  std::thread::id calledOn;
  Start([&](const std::string& read) {
    calledOn = std::this_thread::get_id();
    if (read == "abc") Put("d");
  });
  Put("a");
  Put("b");
  Put("c");
  ASSERT_TRUE(Calls(2));
  EXPECT_EQ(calls_, (std::vector<std::string>{"abc", "d"})) << "no call without something to read";
  EXPECT_EQ(calledOn, loop);
  Put("e");
  ASSERT_TRUE(Calls(3));
  EXPECT_EQ(calls_.back(), "e");
}

TEST_F(ReadableEventsTest, AFailedCallIsReportedAndTheNextDataIsCalledFor) {
  Start([](const std::string& read) {
    if (read == "x") throw std::runtime_error("the reload failed");
  });
  Put("x");
  ASSERT_TRUE(Calls(1));
  EXPECT_EQ(errors_, std::vector<std::string>{"the reload failed"});
  Put("y");
  ASSERT_TRUE(Calls(2));
  EXPECT_EQ(calls_.back(), "y");
}

// The handler of the program's live reload: a message box open is closed,
// and the call made again by the loop the box's loop returns to.
TEST_F(ReadableEventsTest, AMessageBoxClosedByACallLeavesTheCallAgainToTheLoopBelow) {
  std::vector<bool> boxShown;
  Start([&](const std::string&) {
    boxShown.push_back(platform::MessageBoxShown());
    if (!platform::MessageBoxShown()) return;
    platform::CloseMessageBoxes();
    events_->CallAgain();
  });
  Put("m");
  platform::ShowMessage("a box over the game");  // returns once closed
  EXPECT_EQ(boxShown, std::vector<bool>{true});
  ASSERT_TRUE(Calls(2));
  EXPECT_EQ(boxShown, (std::vector<bool>{true, false}));
  EXPECT_EQ(calls_.back(), "") << "called again with nothing new to read";
}

TEST_F(ReadableEventsTest, AnEventLeftForOneDestroyedCallsNothing) {
  Start();
  Put("z");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0 &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  events_.reset();
  RunUntil([] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0; });
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
