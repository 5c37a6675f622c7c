#include "app/shown_signal.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace app {

// The first window on screen is the one measured: the library's, or the
// menu's of a game started without it. The descriptor is closed after, and
// its number may have been given to another file meanwhile.
std::function<void()> ShownSignal() {
  static bool taken = false;
  const char* named = std::getenv("KADRY_SHOWN_FD");
  if (!named || taken) return {};
  taken = true;
  return [fd = std::atoi(named)] {
    if (::write(fd, "1", 1) != 1) std::cerr << "kadry: the start-up benchmark's descriptor is closed\n";
    ::close(fd);
  };
}

}  // namespace app
