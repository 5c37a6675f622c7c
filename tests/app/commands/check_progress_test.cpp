// The progress line of a long check: when it shows, what it says and that
// it leaves nothing behind, by a clock the test moves.
#include "app/commands/check_progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using app::ProgressLine;
using Clock = ProgressLine::Clock;
using std::chrono::milliseconds;

class ProgressLineTest : public testing::Test {
 protected:
  ProgressLine Line(bool terminal) {
    return ProgressLine(err_, terminal, [this] { return now_; });
  }
  // What was written since the last call.
  std::string Written() {
    std::string text = err_.str();
    err_.str("");
    return text;
  }

  Clock::time_point now_{};
  std::ostringstream err_;
};

TEST_F(ProgressLineTest, ShowsOnATerminalOnlyOnceTheCheckRunsLong) {
  struct Case {
    const char* what;
    bool terminal;
    Clock::duration after;
    std::string shown;
    std::string cleared;
  };
  const Case cases[] = {
      {"a short check", true, milliseconds(1999), "", ""},
      {"a long check", true, milliseconds(2000), "\rchecking frame 3 of 7", "\r" + std::string(21, ' ') + "\r"},
      {"a long check with no terminal", false, milliseconds(60000), "", ""},
  };
  for (const Case& c : cases) {
    now_ = {};
    ProgressLine line = Line(c.terminal);
    now_ += c.after;
    line.Checked(3, 7);
    EXPECT_EQ(Written(), c.shown) << c.what;
    line.End();
    EXPECT_EQ(Written(), c.cleared) << c.what;
  }
}

TEST_F(ProgressLineTest, ChangesAtMostSoOftenAndIsClearedBeforeTheReport) {
  ProgressLine line = Line(true);
  now_ += milliseconds(2500);
  line.Checked(9, 1000);
  EXPECT_EQ(Written(), "\rchecking frame 9 of 1000");
  now_ += milliseconds(99);
  line.Checked(10, 1000);
  EXPECT_EQ(Written(), "") << "too soon after the last";
  now_ += milliseconds(1);
  line.Checked(11, 1000);
  EXPECT_EQ(Written(), "\rchecking frame 11 of 1000");
  now_ += milliseconds(100);
  line.Checked(1000, 1000);
  EXPECT_EQ(Written(), "\rchecking frame 1000 of 1000");
  line.End();
  EXPECT_EQ(Written(), "\r" + std::string(27, ' ') + "\r");
  line.End();
  EXPECT_EQ(Written(), "") << "nothing is left to clear";
}

// A shorter line is padded over what the longer one before it left.
TEST_F(ProgressLineTest, AShorterLineCoversTheLongerOne) {
  ProgressLine line = Line(true);
  now_ += milliseconds(3000);
  line.Checked(100, 100);
  Written();
  now_ += milliseconds(200);
  line.Checked(7, 100);
  EXPECT_EQ(Written(), "\rchecking frame 7 of 100  ");
}

}  // namespace
