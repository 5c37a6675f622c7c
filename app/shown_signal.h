#pragma once

#include <functional>

namespace app {

// What the player does once its menu is on screen, for the start-up
// benchmark, which names a descriptor in KADRY_SHOWN_FD and waits for a byte
// on it: writes that byte and closes the descriptor. Nothing when the
// variable is not set, as in every run but the benchmark's, and after the
// first call.
std::function<void()> ShownSignal();

}  // namespace app
