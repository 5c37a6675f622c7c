#pragma once

#include <ostream>

#include "app/command_line.h"

namespace app {

// `kadry check GAME`: checks the game without a display and prints what it
// found; returns the exit status (see CheckExitStatus; 2 too when GAME is no
// game folder).
int RunCheck(const CheckRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
