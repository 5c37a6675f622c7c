#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <vector>

#include "app/check_command.h"
#include "app/command_line.h"
#include "app/display_memory.h"
#include "app/explore_command.h"
#include "app/game_chooser.h"
#include "app/menu_pictures_ahead.h"
#include "app/player.h"
#include "app/working_directory.h"
#include "engine/debug_mode.h"
#include "engine/program_file.h"
#include "platform/controls/event_loop.h"
#include "platform/controls/font.h"
#include "platform/controls/stage.h"
#include "sound/mixer_output.h"

namespace {

// The game folder becomes the working directory too, where the game's
// relative names are looked up.
bool Enter(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::current_path(folder, error);
  if (error) std::cerr << "kadry: cannot enter " << folder << ": " << error.message() << '\n';
  return !error;
}

// The start-up benchmark learns when the menu is on screen by a byte on the
// descriptor it names.
void TellShown() {
  const char* named = std::getenv("KADRY_SHOWN_FD");
  if (!named) return;
  const int fd = std::atoi(named);
  if (::write(fd, "1", 1) != 1) std::cerr << "kadry: the start-up benchmark's descriptor is closed\n";
  ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (parsed.exitStatus) return *parsed.exitStatus;
  if (parsed.options.check) return app::RunCheck(*parsed.options.check, std::cout, std::cerr);
  if (parsed.options.render) return app::RunRender(*parsed.options.render, std::cout, std::cerr);
  if (parsed.options.map) return app::RunMap(*parsed.options.map, std::cout, std::cerr);
  if (parsed.options.explore) return app::RunExplore(*parsed.options.explore, std::cout, std::cerr);
  const std::optional<std::filesystem::path> workingDir = app::WorkingDirectory(std::cerr);
  if (!workingDir) return 1;
  const char* searchPath = std::getenv("PATH");
  const auto program =
      engine::ProgramFileAsStarted(argc > 0 ? argv[0] : "kadry", *workingDir, searchPath ? searchPath : "");
  std::filesystem::path folder;
  bool chooseGame = false;
  if (parsed.options.game) {
    const auto given = app::GameFolderOf(*parsed.options.game);
    if (!given) {
      std::cerr << "kadry: " << *parsed.options.game << " is neither a game folder nor a file in one\n";
      return 2;
    }
    if (!Enter(*given)) return 2;
    folder = *given;
  } else {
    const app::FoundGame found = app::FindGame(program.parent_path(), *workingDir);
    folder = found.folder;
    if (found.search == app::GameSearch::WithoutFrameList) std::cerr << app::Usage();
    chooseGame = found.search == app::GameSearch::NothingOfAGame;
  }

  // What the menu needs is prepared on other threads while the display opens.
  const size_t pictureCacheBytes = static_cast<size_t>(parsed.options.pictureCacheMiB) << 20;
  std::vector<std::function<void()>> preparations{platform::FontPreparation()};
  if (!chooseGame && pictureCacheBytes > 0)
    preparations.push_back(app::MenuPicturesDecoding(folder, pictureCacheBytes));
  if (!platform::StartVideo(preparations)) {
    std::cerr << "The player needs a graphical display, and none was found (" << platform::VideoError() << ").\n"
              << "To try it without one, run it under Xvfb: tests/support/with_display.sh make run\n";
    return 1;
  }
  if (chooseGame) {
    const auto chosen = app::ChooseGameFolder();
    if (!chosen) return 0;
    const auto chosenFolder = app::GameFolderOf(*chosen);
    if (!chosenFolder || !Enter(*chosenFolder)) return 2;
    folder = *chosenFolder;
  }
  // The command line decides for this run; a key pressed during play is
  // what the player remembers.
  const std::filesystem::path memory = app::DisplayMemoryFile();
  platform::ChooseDisplay(app::WithCommandLine(app::RecallDisplay(memory), parsed.options));
  platform::OnDisplayChosen([memory](const platform::DisplayChoice& choice) { app::RememberDisplay(memory, choice); });
  const bool debug = parsed.options.debug || engine::IsDebugProgramName(engine::ProgramName1251(program));
  sound::MixerOutput audio;
  app::Player player(folder, debug, audio, pictureCacheBytes, TellShown);
  player.Run();
  // Nothing is left to save once the menu has closed. While SDL shuts down on
  // X11 it puts Xlib's own error handler back, and a late error about a window
  // just taken down would end the program with a failure; the system closes
  // the windows with the process instead.
  std::fflush(nullptr);
  std::_Exit(0);
}
