#pragma once

#include <functional>
#include <ostream>
#include <string_view>

namespace app {

// Runs one of the command-line tools (`kadry check` and the others) and
// returns its status. Memory that cannot be had anywhere in it ends the
// tool with a word on `err` and status 2, where the program would have been
// aborted with no word of why.
int RunGuarded(std::string_view tool, std::ostream& err, const std::function<int()>& run);

}  // namespace app
