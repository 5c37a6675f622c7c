/*
 * Turns a std::bad_alloc that escapes a tool into status 2; any other exception passes to the
 * caller.
 */
#include "app/commands/tool_guard.h"

#include <new>

namespace app {

int RunGuarded(std::string_view tool, std::ostream& err, const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    err << "kadry " << tool << ": the memory ran out, and it stopped before its end\n";
    return 2;
  }
}

}  // namespace app
