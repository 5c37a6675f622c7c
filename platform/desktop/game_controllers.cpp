#include "platform/desktop/game_controllers.h"

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/controls/control.h"
#include "platform/controls/form.h"

namespace platform {
namespace {

// The stick marks once as it leaves the middle, and again only after it
// came back near it: a stick held over makes one step, as a key pressed
// once.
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

// The axis' new place, and the key its move out of the middle means.
int StickKey(int& place, Sint16 value, int lessKey, int moreKey) {
  const int now = value <= -kStickOut ? -1 : value >= kStickOut ? 1 : place;
  const int settled = value > -kStickBack && value < kStickBack ? 0 : now;
  const int before = place;
  place = settled;
  if (settled == before || settled == 0) return 0;
  return settled < 0 ? lessKey : moreKey;
}

void Moved(const SDL_ControllerAxisEvent& motion, Form* modal) {
  auto it = Controllers().find(motion.which);
  if (it == Controllers().end()) return;
  if (motion.axis == SDL_CONTROLLER_AXIS_LEFTX)
    Press(StickKey(it->second.stickX, motion.value, kKeyLeft, kKeyRight), modal);
  if (motion.axis == SDL_CONTROLLER_AXIS_LEFTY)
    Press(StickKey(it->second.stickY, motion.value, kKeyUp, kKeyDown), modal);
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
      Controllers().erase(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      Press(KeyOfButton(event.cbutton.button), modal);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      Moved(event.caxis, modal);
      return true;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERDEVICEREMAPPED:
      return true;
    default:
      return false;
  }
}

int OpenControllers() { return static_cast<int>(Controllers().size()); }

}  // namespace platform
