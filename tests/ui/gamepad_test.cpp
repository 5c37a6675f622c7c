// A game played from a game controller (SDL's virtual joystick): the menu,
// the answers and the message, going back, the story, the saves and the
// settings, and a controller plugged out and in again during play.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "game_fixture.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/game_controllers.h"
#include "virtual_controller.h"

namespace {

using testing_support::GameTest;

// Frame 0 has answers 1 and 2, to frames 1 and 2; the others lead on by
// their message.
class GamepadTest : public GameTest {
 protected:
  void SetUp() override {
    WriteText("Кадры.txt", u8"Кадр 0\r\nКадр 1\r\nКадр 2\r\nКадр 3\r\n");
    AddFrame("Кадр 0",
             u8"[диалог]\r\nдиалог=Кадр 0\r\nответ1=Один\r\nответ2=Два\r\n"
             u8"[действия]\r\nответ1=1\r\nответ2=2\r\n");
    AddFrame("Кадр 1", u8"[диалог]\r\nдиалог=Кадр 1\r\n");
    AddFrame("Кадр 2", u8"[диалог]\r\nдиалог=Кадр 2\r\n");
    AddFrame("Кадр 3", u8"[диалог]\r\nдиалог=Кадр 3\r\n");
    ASSERT_TRUE(platform::StartVideo()) << SDL_GetError();
    // Each step is one press, however slow the machine: no repeat between.
    platform::SetRepeatTimes(std::chrono::hours(1), std::chrono::hours(1));
    Start();
    pad_ = std::make_unique<testing_support::VirtualController>();
    ASSERT_TRUE(pad_->Plugged()) << SDL_GetError();
  }
  void TearDown() override {
    pad_.reset();
    platform::SetRepeatTimes(std::chrono::milliseconds(400), std::chrono::milliseconds(80));
  }

  int Index() { return Session().frames.Index(); }
  bool Press(SDL_GameControllerButton button, const std::function<bool()>& heard) { return pad_->Press(button, heard); }

  std::unique_ptr<testing_support::VirtualController> pad_;
};

TEST_F(GamepadTest, TheGameIsPlayedFromTheController) {
  ASSERT_TRUE(Form2().IsShown());
  // The D-pad marks New game, the first button shown; A presses it.
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, [this] { return Form2().marker.Visible(); }));
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_A, [this] { return Form1().IsShown(); }));
  EXPECT_EQ(Index(), 0);
  // The stick marks the second answer, A chooses it.
  pad_->Stick(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  pad_->Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  pad_->Stick(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  pad_->Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_A, [this] { return Index() == 2; }));
  // Nothing is marked now: A takes the message.
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_A, [this] { return Index() == 3; }));
  // B goes back a frame.
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_B, [this] { return Index() == 2; }));
  // Back shows the story so far, B closes it.
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_BACK, [this] { return Form1().StoryShown(); }));
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_B, [this] { return !Form1().StoryShown(); }));
  EXPECT_EQ(Index(), 2) << "closing the story went back no frame";
  // The shoulders: the saves, and the settings; B closes each.
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, [this] { return Form1().Saves().Shown(); }));
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_B, [this] { return !Form1().Saves().Shown(); }));
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, [this] { return Form1().SettingsShown().Shown(); }));
  pad_->Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  pad_->Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, [this] { return audio_.volumes.music == 90; }));
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_B, [this] { return !Form1().SettingsShown().Shown(); }));
  EXPECT_EQ(Index(), 2);
  // Start is Escape: the menu, and from the menu back to the game.
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_START, [this] { return Form2().IsShown() && !Form1().IsShown(); }));
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_START, [this] { return Form1().IsShown(); }));
  EXPECT_EQ(Index(), 2);
}

TEST_F(GamepadTest, AControllerThatComesAndGoesChangesNothingElse) {
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, [this] { return Form2().marker.Visible(); }));
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_A, [this] { return Form1().IsShown(); }));
  ASSERT_TRUE(pad_->Unplug());
  EXPECT_TRUE(Form1().IsShown());
  EXPECT_EQ(Index(), 0);
  ASSERT_TRUE(pad_->Plug());
  EXPECT_TRUE(Form1().IsShown()) << "no menu, no pause";
  // The second answer, which the message would not reach.
  for (int i = 0; i < 2; ++i) {
    pad_->Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    pad_->Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  }
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_A, [this] { return Index() == 2; }));
}

}  // namespace
