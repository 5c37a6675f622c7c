#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/commands/check_command.h"
#include "app/commands/explore_command.h"
#include "app/commands/tool_guard.h"
#include "app/library/archived_games.h"
#include "app/library/library.h"
#include "app/menu_pictures_ahead.h"
#include "app/player.h"
#include "app/settings_file.h"
#include "app/settings_keeper.h"
#include "app/shown_signal.h"
#include "app/working_directory.h"
#include "engine/debug_mode.h"
#include "engine/program_file.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/stage.h"
#include "platform/errors/error.h"
#include "platform/fonts/font.h"
#include "platform/text/cp1251.h"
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

// The file that runs, links resolved: where the player is installed.
std::filesystem::path InstalledProgram(const std::filesystem::path& asStarted) {
  std::error_code error;
  std::filesystem::path installed = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) installed = std::filesystem::weakly_canonical(asStarted, error);
  return installed;
}

// The author tools' commands, each run apart from the player's windows;
// nothing when the command line asks for none.
std::optional<int> RunTool(const app::CommandLine& options) {
  if (options.check) {
    return app::RunGuarded("check", std::cerr, [&options] {
      return app::RunCheck(*options.check, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
    });
  }
  if (options.render) {
    return app::RunGuarded("render", std::cerr,
                           [&options] { return app::RunRender(*options.render, std::cout, std::cerr); });
  }
  if (options.map) {
    return app::RunGuarded("map", std::cerr, [&options] { return app::RunMap(*options.map, std::cout, std::cerr); });
  }
  if (options.explore) {
    return app::RunGuarded("explore", std::cerr,
                           [&options] { return app::RunExplore(*options.explore, std::cout, std::cerr); });
  }
  return std::nullopt;
}

// The game to play: the folder named on the command line (or that of the
// archive named, unpacked), entered, or the one found beside the program.
// Nothing, with the reason told, when the named one is none.
struct GameToPlay {
  std::filesystem::path folder;
  bool noGame = false;
  std::string refusal;  // why the archive named cannot be played, in 1251
};
std::optional<GameToPlay> FindGameToPlay(const app::CommandLine& options, const std::filesystem::path& program,
                                         std::string_view argv0, const std::filesystem::path& workingDir) {
  std::error_code error;
  if (options.game && app::IsArchiveName(*options.game) && std::filesystem::is_regular_file(*options.game, error)) {
    try {
      const std::filesystem::path folder = app::OpenArchivedGame(*options.game);
      if (!Enter(folder)) return std::nullopt;
      return GameToPlay{folder, false, {}};
    } catch (const platform::Error& refused) {
      std::cerr << "kadry: " << platform::Cp1251ToUtf8(refused.what()) << '\n';
      return GameToPlay{{}, true, refused.what()};
    }
  }
  if (options.game) {
    const auto given = app::GameFolderOf(*options.game);
    if (!given) {
      std::cerr << "kadry: " << *options.game << " is neither a game folder nor a file in one\n";
      return std::nullopt;
    }
    if (!Enter(*given)) return std::nullopt;
    return GameToPlay{*given, false, {}};
  }
  const app::FoundGame found = app::FindGame(
      {.asStarted = program, .installed = InstalledProgram(program), .alongPath = argv0.find('/') == argv0.npos},
      workingDir);
  if (found.search == app::GameSearch::WithoutFrameList) std::cerr << app::Usage();
  return GameToPlay{found.folder, found.search == app::GameSearch::NoGame, {}};
}

// The user's settings, as kept, with the command line's in their place for
// this run.
app::SettingsKeeper& Settings(const app::CommandLine& options) {
  static app::SettingsKeeper keeper = [&options] {
    const ui::PlayerSettings kept = app::ReadSettingsCarryingOld(app::SettingsFile(), app::OldDisplayFile());
    return app::SettingsKeeper(app::SettingsFile(), kept, app::WithCommandLine(kept, options));
  }();
  return keeper;
}

size_t PictureCacheBytes(const app::CommandLine& options) { return Settings(options).Current().PictureCacheBytes(); }

// Plays the game in `folder`, entered, until its menu closes; the display is
// open.
void PlayGame(const app::CommandLine& options, const std::filesystem::path& folder,
              const std::filesystem::path& program, const std::filesystem::path& resume = {}) {
  const bool debug = options.debug || engine::IsDebugProgramName(engine::ProgramName1251(program));
  sound::MixerOutput audio;
  app::Player player(folder, debug, audio, PictureCacheBytes(options), app::ShownSignal(), &Settings(options));
  if (options.watch || debug) player.Watch(std::cerr);
  if (!resume.empty()) player.Resume(resume);
  player.Run();
}

// Nothing is left to save once the last window has closed. While SDL shuts
// down on X11 it puts Xlib's own error handler back, and a late error about a
// window just taken down would end the program with a failure; the system
// closes the windows with the process instead.
[[noreturn]] void End() {
  std::fflush(nullptr);
  std::_Exit(0);
}

// The library of games, where the installed player starts with no game: a
// game played from it comes back to it, and leaving it ends the program.
[[noreturn]] void RunLibrary(const app::CommandLine& options, const std::filesystem::path& program) {
  Settings(options).ShowDisplay();
  app::Library library(
      InstalledProgram(program),
      [&](const std::filesystem::path& folder, const std::filesystem::path& resume) {
        PlayGame(options, folder, program, resume);
      },
      app::ShownSignal());
  library.Run();
  End();
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (parsed.exitStatus) return *parsed.exitStatus;
  const app::CommandLine& options = parsed.options;
  if (const std::optional<int> status = RunTool(options)) return *status;
  const std::optional<std::filesystem::path> workingDir = app::WorkingDirectory(std::cerr);
  if (!workingDir) return 1;
  const char* searchPath = std::getenv("PATH");
  const std::string_view argv0 = argc > 0 ? argv[0] : "kadry";
  const auto program = engine::ProgramFileAsStarted(argv0, *workingDir, searchPath ? searchPath : "");
  const std::optional<GameToPlay> game = FindGameToPlay(options, program, argv0, *workingDir);
  if (!game) return 2;

  // What the menu needs is prepared on other threads while the display opens.
  const size_t pictureCacheBytes = PictureCacheBytes(options);
  std::vector<std::function<void()>> preparations{platform::FontPreparation()};
  if (!game->noGame && pictureCacheBytes > 0) {
    preparations.push_back(app::MenuPicturesDecoding(game->folder, pictureCacheBytes));
  }
  if (!platform::StartVideo(preparations)) {
    std::cerr << "The player needs a graphical display, and none was found (" << platform::VideoError() << ").\n"
              << "Start it in a desktop session, or name a running X server in DISPLAY.\n";
    // The preparations may still be running (see StartVideo): the program
    // ends without the destructors that would take their fonts and
    // pictures from under them.
    std::fflush(nullptr);
    std::_Exit(1);
  }
  if (!game->refusal.empty()) {
    // Started from a file manager, the player has no terminal to tell.
    platform::ShowMessage(game->refusal);
    return 1;
  }
  if (game->noGame) RunLibrary(options, program);
  Settings(options).ShowDisplay();
  PlayGame(options, game->folder, program);
  End();
}
