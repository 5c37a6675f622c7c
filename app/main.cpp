#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/player.h"
#include "engine/program_file.h"
#include "platform/controls/event_loop.h"
#include "sound/mixer_output.h"

int main(int argc, char** argv) {
  if (!platform::StartVideo()) {
    std::cerr << "The player needs a graphical display, and none was found (" << SDL_GetError() << ").\n"
              << "To try it without one, run it under Xvfb: tests/support/with_display.sh make run\n";
    return 1;
  }
  const char* searchPath = std::getenv("PATH");
  const auto program = engine::ProgramFileAsStarted(argc > 0 ? argv[0] : "kadry", std::filesystem::current_path(),
                                                    searchPath ? searchPath : "");
  sound::MixerOutput audio;
  app::Player player(program, audio);
  player.Run();
  // Nothing is left to save once the menu has closed. While SDL shuts down on
  // X11 it puts Xlib's own error handler back, and a late error about a window
  // just taken down would end the program with a failure; the system closes
  // the windows with the process instead.
  std::fflush(nullptr);
  std::_Exit(0);
}
