#include "app/shown_signal.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace app {

std::function<void()> ShownSignal() {
  const char* named = std::getenv("KADRY_SHOWN_FD");
  if (!named) return {};
  return [fd = std::atoi(named)] {
    if (::write(fd, "1", 1) != 1) std::cerr << "kadry: the start-up benchmark's descriptor is closed\n";
    ::close(fd);
  };
}

}  // namespace app
