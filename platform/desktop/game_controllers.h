#pragma once

#include <chrono>
#include <cstdint>

union SDL_Event;

namespace platform {

class Form;

// Game controllers, through SDL's game controller interface: every one
// plugged in, before the start or while the program runs, is opened, and
// its buttons act as the keys of the window that has the keyboard (the
// message box while one is open). The D-pad and the left stick are the
// arrows, A is Return, B is Backspace, Start is Escape, Back is H, the
// left shoulder F6 and the right one F2. A direction held (the D-pad, the
// stick) repeats as a held key does, outside message boxes. A controller
// that comes or goes changes nothing else.
void StartGameControllers();

// The key a controller's button means (SDL_GameControllerButton); 0 for a
// button that means none.
int KeyOfButton(uint8_t button);

// An event of a controller, handled: true when `event` was one.
bool HandleControllerEvent(const SDL_Event& event, Form* modal);

// The controllers open now.
int OpenControllers();
// A direction is held and repeats.
bool DirectionHeld();
// How long a direction is held before it repeats, and how often it does
// then (400 and 80 ms); the tests' own.
void SetRepeatTimes(std::chrono::milliseconds delay, std::chrono::milliseconds every);

}  // namespace platform
