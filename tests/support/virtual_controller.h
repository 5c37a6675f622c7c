#pragma once

#include <SDL.h>

#include <functional>

namespace testing_support {

// A game controller of SDL's virtual joysticks, plugged in for the test's
// time; its presses reach the event loop's dispatch. SDL's events must be
// started.
class VirtualController {
 public:
  VirtualController() { Plug(); }
  ~VirtualController() { Unplug(); }
  VirtualController(const VirtualController&) = delete;
  VirtualController& operator=(const VirtualController&) = delete;

  // True once the program has opened it, or let it go.
  bool Plug();
  bool Unplug();
  bool Plugged() const { return device_ >= 0; }

  // The button pressed and let go; true once `heard` says so.
  bool Press(SDL_GameControllerButton button, const std::function<bool()>& heard);
  // The button held down or let go, the events handed on at once.
  void Hold(SDL_GameControllerButton button, bool down);
  void Stick(SDL_GameControllerAxis axis, Sint16 value);
  // The button held down for the next loop that runs to hear.
  void PressForTheNextLoop(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
  }

 private:
  void DispatchUntilSeen(const std::function<bool(SDL_GameController*)>& seen);

  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace testing_support
