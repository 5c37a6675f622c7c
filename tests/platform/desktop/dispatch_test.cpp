#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "pixels.h"
#include "platform/controls/form.h"
#include "platform/controls/image_view.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/message_box.h"
#include "platform/errors/error.h"
#include "platform/errors/escaped_errors.h"
#include "platform/text/cp1251.h"
#include "temp_folder.h"

namespace {

using platform::Control;
using platform::Form;
using platform::MouseButton;

// A form with a view and two labels on it, recording what its handlers hear.
class DispatchTest : public testing::Test {
 protected:
  DispatchTest() : form_("test") {
    form_.SetBounds(0, 0, 400, 300);
    view_.SetBounds(0, 0, 400, 300);
    first_.SetCaption("first");
    first_.SetBounds(10, 10, 100, 20);
    second_.SetCaption("second");
    second_.SetBounds(10, 40, 100, 20);
    for (Control* control : std::initializer_list<Control*>{&view_, &first_, &second_}) Record(*control);
    form_.OnKeyDown = [this](Control&, int key, bool) { heard_.push_back("form key " + std::to_string(key)); };
  }

  void Record(Control& control) {
    const std::string name = &control == &view_ ? "view" : &control == &first_ ? "first" : "second";
    control.OnMouseEnter = [this, name](Control&) { heard_.push_back(name + " enter"); };
    control.OnMouseLeave = [this, name](Control&) { heard_.push_back(name + " leave"); };
    control.OnClick = [this, name](Control&) { heard_.push_back(name + " click"); };
    control.OnMouseDown = [this, name](Control&, MouseButton) { heard_.push_back(name + " down"); };
    control.OnKeyDown = [this, name](Control&, int key, bool) {
      heard_.push_back(name + " key " + std::to_string(key));
    };
  }

  void Click(int x, int y) {
    form_.MouseDown(x, y, MouseButton::Left);
    form_.MouseUp(x, y, MouseButton::Left);
  }

  Form form_;
  platform::ImageView& view_ = form_.Add<platform::ImageView>();
  platform::Label& first_ = view_.Add<platform::Label>();
  platform::Label& second_ = view_.Add<platform::Label>();
  std::vector<std::string> heard_;
};

TEST_F(DispatchTest, ThePointerEntersAndLeavesTheTopmostControl) {
  form_.MouseMove(200, 200);
  form_.MouseMove(15, 15);
  form_.MouseMove(15, 45);
  form_.MouseMove(16, 46);
  form_.MouseLeft();
  EXPECT_EQ(heard_, (std::vector<std::string>{"view enter", "view leave", "first enter", "first leave", "second enter",
                                              "second leave"}));
}

TEST_F(DispatchTest, AClickNeedsThePressAndTheReleaseOnTheSameControl) {
  Click(15, 15);
  form_.MouseDown(15, 15, MouseButton::Left);
  form_.MouseUp(15, 45, MouseButton::Left);
  form_.MouseDown(15, 15, MouseButton::Right);
  form_.MouseUp(15, 15, MouseButton::Right);
  EXPECT_EQ(heard_, (std::vector<std::string>{"first down", "first click", "first down", "first down"}));
}

TEST_F(DispatchTest, KeysGoToTheFocusedControlOrElseToTheForm) {
  form_.KeyDown(platform::kKeyEscape, false);
  Click(15, 15);  // a label takes no focus
  form_.KeyDown(platform::kKeyEscape, true);
  Click(200, 200);  // the view does
  form_.KeyDown(platform::kKeyEscape, false);
  EXPECT_EQ(heard_, (std::vector<std::string>{"form key 27", "first down", "first click", "form key 27", "view down",
                                              "view click", "view key 27"}));
  EXPECT_EQ(form_.Focused(), &view_);
}

TEST_F(DispatchTest, ActivationFocusesTheFirstListWhenNothingHasTheFocus) {
  auto& list = form_.Add<platform::ListBox>();
  list.SetBounds(0, 0, 100, 100);
  form_.Activated();
  EXPECT_EQ(form_.Focused(), &list);
  list.SetVisible(false);
  form_.Activated();
  EXPECT_EQ(form_.Focused(), nullptr);
}

TEST_F(DispatchTest, AControlReleasedByItsOwnHandlerGoesSafely) {
  first_.OnMouseDown = [this](Control& sender, MouseButton) {
    view_.Release(sender);
    heard_.push_back(sender.Parent() ? "still placed" : "taken off");
  };
  Click(15, 15);
  EXPECT_EQ(heard_, (std::vector<std::string>{"taken off"})) << "no click on a released control";
  EXPECT_EQ(form_.ControlAt(15, 15), &view_);

  second_.OnClick = [this](Control& sender) { view_.Release(sender); };
  form_.MouseMove(15, 45);
  Click(15, 45);
  form_.MouseMove(200, 200);
  EXPECT_EQ(view_.Children().size(), 0u);
  EXPECT_EQ(heard_.back(), "view enter") << "the released label hears no leave";
}

// The same events through SDL's event queue and the program's event loop,
// with the dummy video driver.
class EventLoopTest : public DispatchTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::StartVideo()) << SDL_GetError();
    form_.Show();
    ASSERT_NE(form_.WindowId(), 0u);
    previous_ = platform::SetErrorHandler([this](const std::exception_ptr& error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        messages_.push_back(e.what());
      }
    });
  }
  void TearDown() override { platform::SetErrorHandler(previous_); }

  void Push(SDL_Event event, Form* modal = nullptr) {
    SDL_PushEvent(&event);
    platform::RunEventLoop([] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0; },
                           modal);
  }
  void PushButton(uint32_t type, int x, int y, int clicks = 1, Form* modal = nullptr, Form* to = nullptr) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = (to ? to : &form_)->WindowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = static_cast<uint8_t>(clicks);
    event.button.x = x;
    event.button.y = y;
    Push(event, modal);
  }
  void PushClick(int x, int y, int clicks = 1, Form* modal = nullptr, Form* to = nullptr) {
    PushButton(SDL_MOUSEBUTTONDOWN, x, y, clicks, modal, to);
    PushButton(SDL_MOUSEBUTTONUP, x, y, clicks, modal, to);
  }

  platform::ErrorHandler previous_;
  std::vector<std::string> messages_;
};

TEST_F(EventLoopTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
  testing_support::TempFolder folder;
  const auto damaged = folder.Write("damaged.jpg", "\xFF\xD8\xFF\xE0 not really a picture");
  view_.SetPicture(testing_support::SolidBitmap(4, 4, 0x123456));
  const auto before = view_.Picture();
  first_.OnClick = [this, &damaged](Control&) { view_.LoadPictureFile({damaged, damaged.native()}); };
  PushButton(SDL_MOUSEBUTTONDOWN, 15, 15);
  PushButton(SDL_MOUSEBUTTONUP, 15, 15);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].starts_with("The picture \"" + damaged.native() + "\" cannot be read")) << messages_[0];
  EXPECT_EQ(view_.Picture(), before) << "the view keeps its picture";

  PushButton(SDL_MOUSEBUTTONDOWN, 15, 45);
  PushButton(SDL_MOUSEBUTTONUP, 15, 45);
  EXPECT_EQ(heard_.back(), "second click") << "the next event is handled";
}

TEST_F(EventLoopTest, EveryKindOfErrorIsHandedToTheHandlerAndTheProgramGoesOn) {
  const std::vector<std::function<void()>> failures = {
      [] { throw std::bad_alloc(); },
      [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread"); },
      [] { throw platform::Error("List index out of bounds (5)"); },
  };
  for (const auto& failure : failures) {
    first_.OnClick = [&failure](Control&) { failure(); };
    PushClick(15, 15);
  }
  ASSERT_EQ(messages_.size(), 3u);
  EXPECT_EQ(messages_[2], "List index out of bounds (5)");
  PushClick(15, 45);
  EXPECT_EQ(heard_.back(), "second click");
}

// The second press of a double-click is no click: one transition, not two.
// Handlers of every press (scene objects) hear both presses.
TEST_F(EventLoopTest, TheSecondPressOfADoubleClickIsNoClick) {
  PushClick(15, 15, 1);
  PushClick(15, 15, 2);
  EXPECT_EQ(heard_, (std::vector<std::string>{"first down", "first click", "first down"}));
  heard_.clear();
  PushClick(15, 15, 3);
  PushClick(15, 15, 4);
  EXPECT_EQ(heard_, (std::vector<std::string>{"first down", "first click", "first down"}))
      << "a third press is a plain press again";
}

// While a message box is open the other windows take no input: it is dropped,
// not kept for later.
TEST_F(EventLoopTest, AModalFormDropsTheOtherFormsInput) {
  Form box("box");
  box.SetBounds(0, 0, 100, 50);
  box.Show();
  PushClick(15, 15, 1, &box);
  SDL_Event key{};
  key.key.type = SDL_KEYDOWN;
  key.key.windowID = form_.WindowId();
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  Push(key, &box);
  SDL_Event close{};
  close.window.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = form_.WindowId();
  Push(close, &box);
  EXPECT_TRUE(heard_.empty());
  EXPECT_TRUE(form_.IsShown()) << "a close request waits for no box either";
  PushClick(15, 45);
  EXPECT_EQ(heard_, (std::vector<std::string>{"second down", "second click"})) << "nothing comes back after the box";

  bool boxHeard = false;
  box.OnMouseDown = [&boxHeard](Control&, MouseButton) { boxHeard = true; };
  PushClick(5, 5, 1, &box, &box);
  EXPECT_TRUE(boxHeard) << "the box itself takes its input";
}

TEST_F(EventLoopTest, AWindowManagersCloseAsksTheFormFirst) {
  SDL_Event close{};
  close.window.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = form_.WindowId();
  int asked = 0;
  form_.OnCloseRequest = [&asked](Form&) { ++asked; };
  Push(close);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(form_.IsShown()) << "the handler decides";
  form_.OnCloseRequest = nullptr;
  Push(close);
  EXPECT_FALSE(form_.IsShown()) << "without a handler the form closes";
}

// Keys are told by their place on the keyboard: the letter that the layout
// gives a key (sym) is what a Russian, German or French layout makes of it,
// and must not matter.
TEST_F(EventLoopTest, KeysReachTheFormByTheirPlace) {
  struct Case {
    const char* name;
    SDL_Scancode place;
    SDL_Keycode sym;  // what the layout says
    uint16_t mod;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"Escape with Shift", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LSHIFT, {"form key 27"}},
      {"H under the Russian layout (the letter er)", SDL_SCANCODE_H, 0x440, KMOD_NONE, {"form key 72"}},
      {"H under the US layout", SDL_SCANCODE_H, SDLK_h, KMOD_NONE, {"form key 72"}},
      {"2 under the French layout (e acute without Shift)", SDL_SCANCODE_2, 0xE9, KMOD_NONE, {"form key 50"}},
      {"2 under the French layout with Shift", SDL_SCANCODE_2, SDLK_2, KMOD_LSHIFT, {"form key 50"}},
      {"Z under the German layout (which types y there)", SDL_SCANCODE_Z, SDLK_y, KMOD_NONE, {"form key 90"}},
      {"the keypad's 3", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NUM, {"form key 51"}},
      {"the keypad's 0", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, {"form key 48"}},
      {"the keypad's Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, {"form key 13"}},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, {"form key 8"}},
      {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT, {"form key 9"}},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, {"form key 112"}},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, {"form key 37"}},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, {"form key 39"}},
      {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, {"form key 45"}},
      {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, {"form key 46"}},
      {"Ctrl+1 is no answer key", SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, {}},
      {"Alt+H is no story key", SDL_SCANCODE_H, SDLK_h, KMOD_RALT, {}},
      {"Ctrl+Escape is no Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_RCTRL, {}},
      {"a key the player has no use for", SDL_SCANCODE_SEMICOLON, 0x436, KMOD_NONE, {}},
  };
  for (const Case& c : cases) {
    heard_.clear();
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.windowID = form_.WindowId();
    event.key.keysym.scancode = c.place;
    event.key.keysym.sym = c.sym;
    event.key.keysym.mod = c.mod;
    Push(event);
    EXPECT_EQ(heard_, c.heard) << c.name;
  }
}

// Text typed, as the layout makes it of the keys, reaches the control that
// has the focus: a Cyrillic letter finds the list's line that starts with it.
TEST_F(EventLoopTest, TextTypedReachesTheFocusedControl) {
  auto& list = view_.Add<platform::ListBox>();
  list.SetBounds(200, 0, 100, 100);
  list.SetItems({platform::Win1251(u8"Лес"), platform::Win1251(u8"Море"), platform::Win1251(u8"Маяк")});
  form_.SetFocus(&list);
  for (const char* typed : {"м", "М"}) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = form_.WindowId();
    SDL_strlcpy(event.text.text, typed, sizeof(event.text.text));
    Push(event);
  }
  EXPECT_EQ(list.ItemIndex(), 2) << "Море, then Маяк";
}

// A file or folder dropped on the window reaches the form by its path, the
// path SDL made freed by the loop; the second press of a double-click
// reaches the control under the pointer.
TEST_F(EventLoopTest, DropsAndDoubleClicks) {
  form_.OnDrop = [this](Form&, const std::string& path) { heard_.push_back("drop " + path); };
  first_.OnDoubleClick = [this](Control&) { heard_.emplace_back("first double"); };
  for (const char* path : {"/home/u/Маяк.zip", "/home/u/Игры"}) {
    SDL_Event event{};
    event.drop.type = SDL_DROPFILE;
    event.drop.windowID = form_.WindowId();
    event.drop.file = SDL_strdup(path);
    Push(event);
  }
  PushClick(15, 15, 1);
  PushClick(15, 15, 2);
  EXPECT_EQ(heard_, (std::vector<std::string>{"drop /home/u/Маяк.zip", "drop /home/u/Игры", "first down", "first click",
                                              "first down", "first double"}));
}

}  // namespace
