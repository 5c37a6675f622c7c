// The stage of the game's windows: the steps of the window's scale, the
// keys that change the display choice, and a real window (SDL's dummy
// driver, a 1024x768 screen) shown scaled and full screen, clicked through
// the event loop.
#include "platform/desktop/stage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/controls/form.h"
#include "platform/controls/panel.h"
#include "platform/desktop/event_loop.h"

namespace {

using platform::DisplayChoice;

// A scale that lies between two steps goes to the nearest step on the side asked for: 1.3 goes up
// to 1.5 and down to 1.25. Upwards the steps are quarters as far as 2 and wider after it, as 2
// goes to 2.5.
TEST(StageScale, KeysStepThroughTheScales) {
  struct Case {
    const char* name;
    // `largestThatFits` bounds the way up only; SmallerScale is not given it.
    double from, largestThatFits, larger, smaller;
  };
  const Case cases[] = {
      {"from its own size", 1, 8, 1.25, 0.75},
      {"from one and a quarter", 1.25, 8, 1.5, 1},
      {"from twice", 2, 8, 2.5, 1.75},
      {"from an odd scale of the command line", 1.3, 8, 1.5, 1.25},
      {"the largest", 8, 8, 8, 7},
      {"the smallest", 0.5, 8, 0.75, 0.5},
      {"when the next step does not fit the screen", 1, 1.2, 1, 0.75},
      {"when the screen holds exactly the next step", 1.75, 2, 2, 1.5},
  };
  for (const Case& c : cases) {
    // Exact comparison of doubles holds here because each expected scale is a multiple of a
    // quarter, which binary stores without rounding.
    EXPECT_EQ(platform::LargerScale(c.from, c.largestThatFits), c.larger) << c.name;
    EXPECT_EQ(platform::SmallerScale(c.from), c.smaller) << c.name;
  }
}

// With no scale chosen: the largest whole factor whose window fits 85% of
// the usable screen, at least 1.
TEST(StageScale, WithoutAChoiceTheWindowTakesTheWholeFactorThatFits) {
  struct Case {
    int width, height, factor;
  };
  // The tighter side decides: 85% of 2560x1440 is 2176x1224, which holds 800 2.72 times and 600
  // 2.04 times, so 2. 5120x1440 stays at 2 for its height, though its width would take 5. 640x480
  // holds not even one and is raised to 1; 15360x8640 would hold 12 and is held to 8.
  const Case cases[] = {{1920, 1080, 1}, {2560, 1440, 2}, {3840, 2160, 3}, {1024, 768, 1},
                        {800, 600, 1},   {640, 480, 1},   {1920, 1200, 1}, {2880, 1800, 2},
                        {7680, 4320, 6}, {5120, 1440, 2}, {15360, 8640, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::WholeScaleFitting(800, 600, c.width, c.height), c.factor) << c.width << "x" << c.height;
  }
}

// A key by its place; the letter a layout gives it is left unknown, as the
// stage must not read it.
SDL_Keysym Key(SDL_Scancode place, uint16_t mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = place;
  key.sym = SDLK_UNKNOWN;
  key.mod = mod;
  return key;
}

TEST(StageKeys, ChangeTheChoiceAndAreRemembered) {
  struct Case {
    const char* name;
    DisplayChoice from;
    SDL_Keysym key;
    bool handled;
    DisplayChoice to;
  };
  // Full screen and scale are kept apart: F11 and Alt+Enter turn over the first and carry the
  // second along, so that leaving full screen finds the window's scale again.
  const Case cases[] = {
      {"F11 fills the screen", {false, 1.5}, Key(SDL_SCANCODE_F11), true, {true, 1.5}},
      {"F11 again goes back to the window", {true, 1.5}, Key(SDL_SCANCODE_F11), true, {false, 1.5}},
      {"Alt+Enter", {false, 1}, Key(SDL_SCANCODE_RETURN, KMOD_LALT), true, {true, 1}},
      {"Alt+Enter of the keypad", {true, 1}, Key(SDL_SCANCODE_KP_ENTER, KMOD_RALT), true, {false, 1}},
      {"Ctrl+= (plus without Shift)", {false, 1}, Key(SDL_SCANCODE_EQUALS, KMOD_LCTRL), true, {false, 1.25}},
      {"Ctrl+plus of the keypad", {false, 2}, Key(SDL_SCANCODE_KP_PLUS, KMOD_RCTRL), true, {false, 2.5}},
      {"Ctrl+minus", {false, 2}, Key(SDL_SCANCODE_MINUS, KMOD_LCTRL), true, {false, 1.75}},
      {"Ctrl+0 back to its own size", {false, 3}, Key(SDL_SCANCODE_0, KMOD_LCTRL), true, {false, 1}},
  };
  for (const Case& c : cases) {
    platform::ChooseDisplay(c.from);
    std::optional<DisplayChoice> remembered;
    // Set after the starting choice, so that only the key under test can fill `remembered`.
    platform::OnDisplayChosen([&remembered](const DisplayChoice& choice) { remembered = choice; });
    EXPECT_EQ(platform::HandleStageKey(c.key), c.handled) << c.name;
    const DisplayChoice now = platform::StageChoice();
    EXPECT_EQ(now.fullScreen, c.to.fullScreen) << c.name;
    EXPECT_EQ(now.scale, c.to.scale) << c.name;
    // Must stop the test when empty, as the lines below read through the optional.
    ASSERT_TRUE(remembered) << c.name;
    EXPECT_EQ(remembered->fullScreen, c.to.fullScreen) << c.name;
    EXPECT_EQ(remembered->scale, c.to.scale) << c.name;
  }
  // The handler refers to a local of the test, so it is taken off before the tests that follow
  // change the choice.
  platform::OnDisplayChosen(nullptr);
}

TEST(StageKeys, OtherKeysGoToTheGame) {
  // Return, = and 0 belong to the stage only with their modifier. Return with Ctrl and Alt
  // together is not Alt+Enter either, so a check that merely finds Alt held would fail here.
  const SDL_Keysym keys[] = {Key(SDL_SCANCODE_RETURN),
                             Key(SDL_SCANCODE_ESCAPE),
                             Key(SDL_SCANCODE_A),
                             Key(SDL_SCANCODE_EQUALS),
                             Key(SDL_SCANCODE_RETURN, KMOD_LCTRL | KMOD_LALT),
                             Key(SDL_SCANCODE_0)};
  for (const SDL_Keysym& key : keys) {
    platform::ChooseDisplay({false, 1});
    bool remembered = false;
    platform::OnDisplayChosen([&remembered](const DisplayChoice&) { remembered = true; });
    EXPECT_FALSE(platform::HandleStageKey(key)) << SDL_GetScancodeName(key.scancode);
    EXPECT_FALSE(remembered);
    EXPECT_FALSE(platform::StageChoice().fullScreen);
    EXPECT_EQ(platform::StageChoice().scale, 1);
  }
  platform::OnDisplayChosen(nullptr);
}

TEST(StageKeys, TheScaleKeysLeaveAFullScreenAsItIs) {
  platform::ChooseDisplay({true, 1});
  bool remembered = false;
  platform::OnDisplayChosen([&remembered](const DisplayChoice&) { remembered = true; });
  // Handled does not mean changed: the answer is true, yet the scale stays and the handler is not
  // called.
  EXPECT_TRUE(platform::HandleStageKey(Key(SDL_SCANCODE_EQUALS, KMOD_LCTRL)))
      << "the key is the stage's, not the game's";
  EXPECT_FALSE(remembered);
  EXPECT_EQ(platform::StageChoice().scale, 1);
  platform::OnDisplayChosen(nullptr);
}

TEST(StageChoice, ScalesAreKeptInRange) {
  platform::ChooseDisplay({false, 20});
  EXPECT_EQ(platform::StageChoice().scale, platform::kLargestScale);
  platform::ChooseDisplay({false, 0.1});
  EXPECT_EQ(platform::StageChoice().scale, platform::kSmallestScale);
  // The choice outlives a test, so the default is put back for the next one.
  platform::ChooseDisplay({});
}

// A form of the stage in a real window: a square form, so that the 4:3
// screen puts bars beside it in full screen.
class StageWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::StartVideo()) << SDL_GetError();
    platform::ChooseDisplay({false, 1});
    form_.SetBounds(0, 0, 400, 400);
    button_.SetBounds(100, 100, 200, 200);
    // This colour, like the others checked below, reads the same with red and blue exchanged, so
    // the checks do not depend on which of them SetColour takes first.
    button_.SetColour(0x00FF00);
    // Both handlers write to one list, so a single comparison shows who heard a click, in which
    // order, and that nobody else did.
    button_.OnClick = [this](platform::Control&) { heard_.push_back("button"); };
    form_.OnMouseDown = [this](platform::Control&, platform::MouseButton) { heard_.push_back("form"); };
    platform::JoinStage(form_);
  }
  void TearDown() override { platform::ChooseDisplay({}); }

  // `x` and `y` are pixels of the window as shown, not of the form. Press and release go straight
  // to DispatchEvent instead of SDL's queue, so `heard_` can be checked as soon as this returns.
  void Click(int x, int y) {
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.button.type = type;
      event.button.windowID = form_.WindowId();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = x;
      event.button.y = y;
      platform::DispatchEvent(event);
    }
  }
  SDL_Point WindowSize() {
    SDL_Point size{};
    SDL_GetWindowSize(form_.Window(), &size.x, &size.y);
    return size;
  }
  uint32_t ScreenPixel(int x, int y) {
    // Asked for at each call, since SDL makes a window's old surface invalid when the window
    // changes size.
    SDL_Surface* surface = SDL_GetWindowSurface(form_.Window());
    uint8_t r = 0, g = 0, b = 0;
    // `pitch` counts bytes and may exceed the width's worth, so the row is found in bytes and only
    // then `x` in pixels. The cast holds for surfaces of four bytes a pixel.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x], surface->format, &r, &g, &b);
    return static_cast<uint32_t>(r << 16 | g << 8 | b);
  }

  platform::Form form_{"stage"};
  // Must stay below `form_`: members are initialised in the order they are declared, and this one
  // is made by the form.
  platform::Panel& button_ = form_.Add<platform::Panel>();
  std::vector<std::string> heard_;
};

TEST_F(StageWindowTest, AScaledWindowIsPaintedAndClickedAtItsSize) {
  platform::ChooseDisplay({false, 1.5});
  form_.Show();
  platform::PaintChangedForms();
  EXPECT_EQ(WindowSize().x, 600);
  EXPECT_EQ(WindowSize().y, 600);
  EXPECT_EQ(form_.Left(), (1024 - 600) / 2) << "centred on the screen";
  // Divided by 1.5, 300 is 200 of the form, inside the button; 140 is 93.3, short of the button's
  // edge at 100.
  EXPECT_EQ(ScreenPixel(300, 300), 0x00FF00u);
  EXPECT_EQ(ScreenPixel(140, 140), 0xF0F0F0u) << "the form's colour around the button";
  // The button's edge is at 100 x 1.5 = 150 in the window. 151 falls at 100.7 of the form, on the
  // button, and 148 at 98.7, beside it; clicks taken without scaling would both hit the button.
  Click(151, 151);
  Click(148, 148);
  EXPECT_EQ(heard_, (std::vector<std::string>{"button", "form"}));

  // A change is scaled into the window; painting the same again sends
  // nothing new and leaves the pixels as they are.
  button_.SetColour(0xFF00FF);
  platform::PaintChangedForms();
  EXPECT_EQ(ScreenPixel(300, 300), 0xFF00FFu);
  EXPECT_EQ(ScreenPixel(140, 140), 0xF0F0F0u);
  form_.MarkDirty();
  platform::PaintChangedForms();
  EXPECT_EQ(ScreenPixel(300, 300), 0xFF00FFu);
}

TEST_F(StageWindowTest, KeysMakeTheWindowLargerUpToTheScreenAndFillIt) {
  form_.Show();
  const auto press = [](SDL_Scancode place, uint16_t mod) {
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.keysym = Key(place, mod);
    return event;
  };
  SDL_Event plus = press(SDL_SCANCODE_EQUALS, KMOD_LCTRL);
  // Three presses lead over 1.25 and 1.5 to 1.75. The next step, 2, would need 800 rows, so the
  // other five must change nothing.
  for (int i = 0; i < 8; ++i) {
    // Read for each event, so that it names the window the form has at that moment.
    plus.key.windowID = form_.WindowId();
    platform::DispatchEvent(plus);
  }
  EXPECT_EQ(platform::StageChoice().scale, 1.75) << "1.75 x 400 is the last that fits 768 rows";
  EXPECT_EQ(WindowSize().y, 700);

  SDL_Event f11 = press(SDL_SCANCODE_F11, KMOD_NONE);
  f11.key.windowID = form_.WindowId();
  platform::DispatchEvent(f11);
  platform::PaintChangedForms();
  EXPECT_TRUE(form_.FullScreen());
  // The window takes the whole screen whatever the scale chosen, which is still 1.75 here.
  EXPECT_EQ(WindowSize().x, 1024);
  EXPECT_EQ(WindowSize().y, 768);
  // 400x400 shown 768x768 at 128,0: bars of 128 columns on either side.
  EXPECT_EQ(ScreenPixel(64, 384), 0u) << "the left bar";
  // The right bar begins at 128 + 768 = 896.
  EXPECT_EQ(ScreenPixel(1000, 384), 0u) << "the right bar";
  EXPECT_EQ(ScreenPixel(512, 384), 0x00FF00u) << "the button in the middle";
  Click(64, 384);
  // Not even the form's own OnMouseDown is called, as a bar is no part of the form.
  EXPECT_TRUE(heard_.empty()) << "a click on a bar does nothing";
  // Full screen scales by 768 / 400 = 1.92, which is none of the keys' steps: column 512 is (512 -
  // 128) / 1.92 = 200 of the form, the button's middle.
  Click(512, 384);
  EXPECT_EQ(heard_, (std::vector<std::string>{"button"}));
}

}  // namespace
