#pragma once

#include <SDL_keyboard.h>

namespace platform {

// The virtual key that a press means, told by the key's place on the
// keyboard (its scancode), never by the letter the layout gives it: H is the
// key right of G under the Russian, German and French layouts alike, and 2
// is the key right of 1 whether the layout types it with Shift or not. The
// keypad's digits are digits. A press with Ctrl or Alt held is no plain key
// (0): Ctrl+1 does not choose answer 1.
int KeyOfPlace(const SDL_Keysym& key);

}  // namespace platform
