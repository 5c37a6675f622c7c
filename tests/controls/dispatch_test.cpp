/*
 * Checks how a form passes mouse, key and activation events to the controls on it, and how the
 * program's event loop feeds SDL events to that form. The fixture's handlers append a short word
 * for what they hear to one shared list, and a test compares that list, order included, with what
 * it expects. The first tests call the form's methods directly. The later ones show the form, push
 * SDL events carrying its window id and run the loop until the queue is empty, with errors caught
 * by a message handler that is put back afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pixels.h"
#include "platform/controls/event_loop.h"
#include "platform/controls/form.h"
#include "platform/controls/image_view.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/message_box.h"
#include "platform/errors/error.h"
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

  // Fills in the same set of handlers for a control, told apart by address. The name is captured
  // by value because the handlers run long after this call has returned. A test may replace a
  // handler later, and then its word is no longer recorded.
  void Record(Control& control) {
    const std::string name = &control == &view_ ? "view" : &control == &first_ ? "first" : "second";
    control.OnMouseEnter = [this, name](Control&) { heard_.push_back(name + " enter"); };
    control.OnMouseLeave = [this, name](Control&) { heard_.push_back(name + " leave"); };
    control.OnClick = [this, name](Control&) { heard_.push_back(name + " click"); };
    control.OnMouseDown = [this, name](Control&, MouseButton) { heard_.push_back(name + " down"); };
    control.OnKeyDown = [this, name](Control&, int key, bool) { heard_.push_back(name + " key " + std::to_string(key)); };
  }

  // Presses and releases at one point without moving the pointer there first, so no enter or leave
  // is recorded.
  void Click(int x, int y) {
    form_.MouseDown(x, y, MouseButton::Left);
    form_.MouseUp(x, y, MouseButton::Left);
  }

  // The order of these members matters: the view is added to the form and the labels to the view,
  // so each parent must be built before what is placed on it.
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
  // Still within the second label, which spans 10 to 110 across and 40 to 60 down, so this move
  // adds nothing to the list.
  form_.MouseMove(16, 46);
  form_.MouseLeft();
  EXPECT_EQ(heard_, (std::vector<std::string>{"view enter", "view leave", "first enter", "first leave",
                                                "second enter", "second leave"}));
}

TEST_F(DispatchTest, AClickNeedsThePressAndTheReleaseOnTheSameControl) {
  Click(15, 15);
  // Pressed on the first label but released on the second: a "down" and no click. The right button
  // pressed and released in one place gives no click either, so three presses yield one click.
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
  EXPECT_EQ(heard_, (std::vector<std::string>{"form key 27", "first down", "first click", "form key 27",
                                                "view down", "view click", "view key 27"}));
  EXPECT_EQ(form_.Focused(), &view_);
}

TEST_F(DispatchTest, ActivationFocusesTheFirstListWhenNothingHasTheFocus) {
  auto& list = form_.Add<platform::ListBox>();
  list.SetBounds(0, 0, 100, 100);
  form_.Activated();
  EXPECT_EQ(form_.Focused(), &list);
  // A hidden list can neither keep the focus nor be given it by the next activation.
  list.SetVisible(false);
  form_.Activated();
  EXPECT_EQ(form_.Focused(), nullptr);
}

TEST_F(DispatchTest, AControlReleasedByItsOwnHandlerGoesSafely) {
  first_.OnMouseDown = [this](Control& sender, MouseButton) {
    // The handler goes on using `sender` after the release, so the control has to outlive the
    // handler that gave it up.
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
    // The handler captures this fixture, so TearDown must put the previous one back before the
    // fixture is gone.
    previous_ = platform::SetMessageHandler([this](const std::string& text) { messages_.push_back(text); });
  }
  void TearDown() override { platform::SetMessageHandler(previous_); }

  void Push(SDL_Event event) {
    SDL_PushEvent(&event);
    // With a null array and SDL_PEEKEVENT, SDL_PeepEvents only counts the waiting events and
    // removes none, so the condition holds once the count is 0.
    platform::RunEventLoop([] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0; });
  }
  void PushButton(uint32_t type, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = form_.WindowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }

  platform::MessageHandler previous_;
  std::vector<std::string> messages_;
};

TEST_F(EventLoopTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
  testing_support::TempFolder folder;
  const auto damaged = folder.Write("damaged.jpg", "\xFF\xD8\xFF\xE0 not really a picture");
  view_.SetPicture(testing_support::SolidBitmap(4, 4, 0x123456));
  const auto before = view_.Picture();
  // This replaces the recording handler, so the first label's click is not in the list; the load
  // fails inside the handler, while the loop is dispatching the release.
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

TEST_F(EventLoopTest, KeysReachTheFormAsVirtualKeys) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.windowID = form_.WindowId();
  event.key.keysym.sym = SDLK_ESCAPE;
  event.key.keysym.mod = KMOD_LSHIFT;
  Push(event);
  // Nothing was clicked before, so no control has the focus and the form itself hears the key.
  EXPECT_EQ(heard_, (std::vector<std::string>{"form key 27"}));
}

}  // namespace
