#pragma once

#include <ostream>

#include "app/command_line.h"

namespace app {

// `kadry check GAME`: checks the game without a display and prints what it
// found; returns the exit status (see CheckExitStatus; 2 too when GAME is no
// game folder). A long check tells its progress on `err` when that is a
// terminal.
int RunCheck(const CheckRequest& request, std::ostream& out, std::ostream& err, bool errIsTerminal = false);

}  // namespace app
