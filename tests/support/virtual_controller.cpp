/*
 * Plays a game controller through SDL's virtual joystick. Each change of state is followed by
 * running the event loop until its effect shows, so that a test can check the result straight
 * after the call. Plugging in and out is judged by the program's own count of open controllers.
 */
#include "virtual_controller.h"

#include "loop_wait.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/game_controllers.h"

namespace testing_support {

bool VirtualController::Plug() {
  // Counted before attaching, so that controllers already open do not matter.
  const int before = platform::OpenControllers();
  device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
  if (device_ < 0) return false;
  if (!DispatchUntil([&] { return platform::OpenControllers() == before + 1; })) return false;
  // SDL finds a joystick by instance ID only once it is open, hence the wait above. The pointer is
  // borrowed from whoever opened it, and is not closed here.
  joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
  return joystick_ != nullptr;
}

bool VirtualController::Unplug() {
  // Lets the destructor follow an explicit Unplug() without detaching twice.
  if (device_ < 0) return true;
  const int before = platform::OpenControllers();
  SDL_JoystickDetachVirtual(device_);
  device_ = -1;
  joystick_ = nullptr;
  return DispatchUntil([&] { return platform::OpenControllers() == before - 1; });
}

bool VirtualController::Press(SDL_GameControllerButton button, const std::function<bool()>& heard) {
  SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
  const bool done = DispatchUntil(heard);
  // Released whether or not the press was heard, so the button does not stay down for the next
  // step.
  Hold(button, false);
  return done;
}

void VirtualController::Hold(SDL_GameControllerButton button, bool down) {
  SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  DispatchUntilSeen([&](SDL_GameController* controller) {
    return SDL_GameControllerGetButton(controller, button) == (down ? 1 : 0);
  });
}

void VirtualController::Stick(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  DispatchUntilSeen(
      [&](SDL_GameController* controller) { return SDL_GameControllerGetAxis(controller, axis) == value; });
}

// SDL takes a virtual joystick's new state at its next update, and its
// events may come a round of the queue later: the loop runs until the
// controller shows the state and its events have all been handed on.
void VirtualController::DispatchUntilSeen(const std::function<bool(SDL_GameController*)>& seen) {
  // The controller is looked up by the joystick's instance ID; if none is open, the condition
  // below is never met.
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(joystick_));
  DispatchUntil([&] {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    // With SDL_PEEKEVENT and no buffer this only counts the waiting events. The range runs from
    // axis motion through the button events to remapping, so zero means that no controller event
    // is left in the queue.
    return controller && seen(controller) &&
           SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED) == 0;
  });
}

}  // namespace testing_support
