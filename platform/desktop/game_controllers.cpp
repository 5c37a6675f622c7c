#include "platform/desktop/game_controllers.h"

#include <SDL.h>

#include <chrono>
#include <map>
#include <memory>

#include "platform/controls/control.h"
#include "platform/controls/form.h"
#include "platform/desktop/one_shot_timer.h"

namespace platform {
namespace {

// The stick presses its direction as it leaves the middle, and lets go only
// once it came back near it: a stick swaying out there presses nothing
// anew.
constexpr Sint16 kStickOut = 16000;
constexpr Sint16 kStickBack = 8000;

struct ControllerClose {
  void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};

struct Controller {
  std::unique_ptr<SDL_GameController, ControllerClose> handle;
  int stickX = 0;  // where each axis of the left stick stands: -1, 0 or 1
  int stickY = 0;
};

std::map<SDL_JoystickID, Controller>& Controllers() {
  static auto* const controllers = new std::map<SDL_JoystickID, Controller>;
  return *controllers;
}

void Open(int deviceIndex) {
  SDL_GameController* opened = SDL_GameControllerOpen(deviceIndex);
  if (!opened) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
  Controllers()[id].handle.reset(opened);
}

// The window that takes the controller's keys: the message box, else the
// one with the keyboard, else the first of the program's shown windows.
Form* Receiver(Form* modal) {
  if (modal) return modal;
  if (SDL_Window* focused = SDL_GetKeyboardFocus()) {
    for (Form* form : AllForms()) {
      if (form->Window() == focused && form->IsShown()) return form;
    }
  }
  for (Form* form : AllForms()) {
    if (form->IsShown()) return form;
  }
  return nullptr;
}

void Press(int key, Form* modal) {
  if (key == 0) return;
  if (Form* form = Receiver(modal)) form->KeyDown(key, false);
}

// The direction held, and by which controller; none (key 0) most of the
// time. It repeats as the keyboard's keys do: after a pause, then steadily
// while it stays held.
struct Held {
  int key = 0;
  SDL_JoystickID controller = -1;
  std::chrono::milliseconds delay{400};
  std::chrono::milliseconds every{80};
};
Held held;

void Repeat();

OneShotTimer& RepeatTimer() {
  static auto* const timer = new OneShotTimer(Repeat);
  return *timer;
}

void Repeat() {
  if (held.key == 0) return;
  Press(held.key, nullptr);
  RepeatTimer().Start(held.every);
}

bool IsDirection(int key) { return key == kKeyUp || key == kKeyDown || key == kKeyLeft || key == kKeyRight; }

// A press, and for a direction outside a message box (whose one button
// the arrows do not move), its repeats while held.
void PressAndHold(int key, SDL_JoystickID controller, Form* modal) {
  Press(key, modal);
  if (!IsDirection(key) || modal) return;
  held.key = key;
  held.controller = controller;
  RepeatTimer().Start(held.delay);
}

void Release(int key, SDL_JoystickID controller) {
  if (held.controller != controller || (key != 0 && held.key != key)) return;
  held.key = 0;
  held.controller = -1;
  RepeatTimer().Stop();
}

// The axis moved to `value`: out of the middle it presses and holds its
// key, back near the middle it lets go.
void MoveAxis(int& place, Sint16 value, int lessKey, int moreKey, SDL_JoystickID controller, Form* modal) {
  const int now = value <= -kStickOut ? -1 : value >= kStickOut ? 1 : place;
  const int settled = value > -kStickBack && value < kStickBack ? 0 : now;
  const int before = place;
  place = settled;
  if (settled == before) return;
  if (before != 0) Release(before < 0 ? lessKey : moreKey, controller);
  if (settled != 0) PressAndHold(settled < 0 ? lessKey : moreKey, controller, modal);
}

void Moved(const SDL_ControllerAxisEvent& motion, Form* modal) {
  auto it = Controllers().find(motion.which);
  if (it == Controllers().end()) return;
  Controller& controller = it->second;
  if (motion.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    MoveAxis(controller.stickX, motion.value, kKeyLeft, kKeyRight, motion.which, modal);
  }
  if (motion.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    MoveAxis(controller.stickY, motion.value, kKeyUp, kKeyDown, motion.which, modal);
  }
}

}  // namespace

void StartGameControllers() {
  // The game is played from the sofa: the controller's buttons count while
  // no window of the program has the keyboard too (a full screen without a
  // window manager, a desktop that gave the keyboard elsewhere).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Those plugged in already are told as added, as those plugged in later.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int KeyOfButton(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return kKeyUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return kKeyDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return kKeyLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return kKeyRight;
    case SDL_CONTROLLER_BUTTON_A:
      return kKeyReturn;
    case SDL_CONTROLLER_BUTTON_B:
      return kKeyBack;
    case SDL_CONTROLLER_BUTTON_START:
      return kKeyEscape;
    case SDL_CONTROLLER_BUTTON_BACK:
      return 'H';
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return kKeyF6;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return kKeyF2;
    default:
      return 0;
  }
}

bool HandleControllerEvent(const SDL_Event& event, Form* modal) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Release(0, event.cdevice.which);
      Controllers().erase(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      PressAndHold(KeyOfButton(event.cbutton.button), event.cbutton.which, modal);
      return true;
    case SDL_CONTROLLERBUTTONUP:
      Release(KeyOfButton(event.cbutton.button), event.cbutton.which);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      Moved(event.caxis, modal);
      return true;
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    default:
      return false;
  }
}

int OpenControllers() { return static_cast<int>(Controllers().size()); }

bool DirectionHeld() { return held.key != 0; }

void SetRepeatTimes(std::chrono::milliseconds delay, std::chrono::milliseconds every) {
  held.delay = delay;
  held.every = every;
}

}  // namespace platform
