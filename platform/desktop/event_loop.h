#pragma once

#include <functional>
#include <vector>

union SDL_Event;

namespace platform {

class Form;

// Starts SDL's video for the program's windows. False when there is no
// display (SDL_GetError says why); the caller says so. When it returns true,
// each of `meanwhile` is done: on a thread of its own while the display
// opened (at once when it was open). Such work is done ahead for later
// steps: what fails in it fails again where the work is needed. Opening the
// display sets LC_ALL to "C" for a moment (see event_loop.cpp): work of
// other threads at that time belongs here, where the environment does not
// change under it, and must not depend on the locale. When it returns
// false, that work is not waited for: it may still be running, LC_ALL is
// left at "C", and the caller ends the program without running destructors
// (std::_Exit) once it has told the user.
bool StartVideo(const std::vector<std::function<void()>>& meanwhile = {});
// Why the video could not start.
const char* VideoError();

// Hands one SDL event to the form whose window it concerns. While `modal`
// is given (a message box is open), events for the other forms are dropped,
// and a press on one of them or its activation brings `modal` back to the
// front with the keyboard.
void DispatchEvent(const SDL_Event& event, Form* modal = nullptr);

// Paints every shown form that changed.
void PaintChangedForms();

// Waits for events and handles them until `done` says so, or the program is
// asked to quit. The loop sleeps while nothing happens.
void RunEventLoop(const std::function<bool()>& done, Form* modal = nullptr);

}  // namespace platform
