#pragma once

#include <functional>

union SDL_Event;

namespace platform {

class Form;

// Starts SDL's video for the program's windows. False when there is no
// display (SDL_GetError says why); the caller says so.
bool StartVideo();

// Hands one SDL event to the form whose window it concerns (only to `only`,
// when given, as a modal loop does). An Error that escapes a handler is
// shown in a message box, and the program goes on with the next event.
void DispatchEvent(const SDL_Event& event, Form* only = nullptr);

// Paints every shown form that changed.
void PaintChangedForms();

// Waits for events and handles them until `done` says so. The loop sleeps
// while nothing happens.
void RunEventLoop(const std::function<bool()>& done, Form* only = nullptr);

}  // namespace platform
