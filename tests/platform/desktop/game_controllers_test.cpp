// Game controllers through SDL's virtual joystick: plugged in and out while
// the loop runs, their buttons and left stick reaching the window as keys,
// and a message box closed with A.
#include "platform/desktop/game_controllers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "loop_wait.h"
#include "platform/controls/control.h"
#include "platform/controls/form.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/message_box.h"
#include "virtual_controller.h"

namespace {

using platform::Form;

class GameControllersTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::StartVideo()) << SDL_GetError();
    form_.SetBounds(0, 0, 200, 100);
    form_.Show();
    form_.OnKeyDown = [this](platform::Control&, int key, bool) { keys_.push_back(key); };
    // No repeat comes between the steps of a test, however slow the
    // machine, unless the test asks for one.
    platform::SetRepeatTimes(std::chrono::hours(1), std::chrono::hours(1));
    pad_ = std::make_unique<testing_support::VirtualController>();
    ASSERT_TRUE(pad_->Plugged()) << SDL_GetError();
  }
  void TearDown() override {
    pad_.reset();
    form_.Hide();
    platform::SetRepeatTimes(std::chrono::milliseconds(400), std::chrono::milliseconds(80));
  }
  bool Heard(size_t keys) const { return keys_.size() >= keys; }

  Form form_{"controller"};
  std::vector<int> keys_;
  std::unique_ptr<testing_support::VirtualController> pad_;
};

TEST_F(GameControllersTest, EachButtonIsTheKeyOfTheWindow) {
  const struct {
    SDL_GameControllerButton button;
    int key;
  } buttons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, platform::kKeyUp},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, platform::kKeyDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, platform::kKeyLeft},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, platform::kKeyRight},
      {SDL_CONTROLLER_BUTTON_A, platform::kKeyReturn},        {SDL_CONTROLLER_BUTTON_B, platform::kKeyBack},
      {SDL_CONTROLLER_BUTTON_START, platform::kKeyEscape},    {SDL_CONTROLLER_BUTTON_BACK, 'H'},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, platform::kKeyF6}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, platform::kKeyF2},
  };
  for (const auto& row : buttons) {
    keys_.clear();
    ASSERT_TRUE(pad_->Press(row.button, [this] { return Heard(1); }))
        << SDL_GameControllerGetStringForButton(row.button);
    EXPECT_EQ(keys_, std::vector<int>{row.key}) << SDL_GameControllerGetStringForButton(row.button);
  }
  // A button that means no key is heard as none, and the next one as its own.
  keys_.clear();
  pad_->Hold(SDL_CONTROLLER_BUTTON_X, true);
  ASSERT_TRUE(pad_->Press(SDL_CONTROLLER_BUTTON_A, [this] { return Heard(1); }));
  EXPECT_EQ(keys_, std::vector<int>{platform::kKeyReturn});
  pad_->Hold(SDL_CONTROLLER_BUTTON_X, false);
}

// The stick makes one step as it leaves the middle, however long it is
// held over, and another only after it came back.
TEST_F(GameControllersTest, TheLeftStickStepsOnceEachTimeItIsPushed) {
  for (const int y : {30000, 32767, 12000, 32767}) pad_->Stick(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
  EXPECT_EQ(keys_, std::vector<int>{platform::kKeyDown}) << "not back near the middle yet";
  for (const int y : {0, -32768, 0}) pad_->Stick(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
  for (const int x : {32767, -32768}) pad_->Stick(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
  pad_->Stick(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
  EXPECT_EQ(keys_, (std::vector<int>{platform::kKeyDown, platform::kKeyUp, platform::kKeyRight, platform::kKeyLeft}));
}

// A direction held repeats as a held key does, until it is let go; the
// other buttons never repeat.
TEST_F(GameControllersTest, ADirectionHeldRepeatsUntilLetGo) {
  platform::SetRepeatTimes(std::chrono::milliseconds(1), std::chrono::milliseconds(1));
  pad_->Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_TRUE(platform::DirectionHeld());
  ASSERT_TRUE(testing_support::DispatchUntil([this] { return Heard(3); }));
  pad_->Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  EXPECT_FALSE(platform::DirectionHeld());
  EXPECT_EQ(keys_, std::vector<int>(keys_.size(), platform::kKeyDown));

  keys_.clear();
  pad_->Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  ASSERT_TRUE(testing_support::DispatchUntil([this] { return Heard(3); }));
  pad_->Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_FALSE(platform::DirectionHeld()) << "the stick back in the middle";
  EXPECT_EQ(keys_, std::vector<int>(keys_.size(), platform::kKeyRight));

  pad_->Hold(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_FALSE(platform::DirectionHeld());
  pad_->Hold(SDL_CONTROLLER_BUTTON_A, false);
  pad_->Hold(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  ASSERT_TRUE(pad_->Unplug());
  EXPECT_FALSE(platform::DirectionHeld()) << "a controller taken out holds nothing";
}

TEST_F(GameControllersTest, AControllerPluggedInAgainPlaysOn) {
  ASSERT_TRUE(pad_->Unplug());
  EXPECT_EQ(platform::OpenControllers(), 0);
  ASSERT_TRUE(pad_->Plug());
  ASSERT_TRUE(pad_->Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, [this] { return Heard(1); }));
  EXPECT_EQ(keys_, std::vector<int>{platform::kKeyDown});
}

TEST_F(GameControllersTest, AClosesAMessageBox) {
  // Held before the box opens: its loop takes the press and closes it.
  pad_->PressForTheNextLoop(SDL_CONTROLLER_BUTTON_A);
  platform::ShowMessage("a box over the game");
  EXPECT_FALSE(platform::MessageBoxShown());
  EXPECT_TRUE(keys_.empty()) << "the box took the press, not the window under it";
  pad_->Hold(SDL_CONTROLLER_BUTTON_A, false);
}

}  // namespace
