#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/explore_command.h"
#include "app/map_command.h"
#include "app/render_command.h"

namespace app {

// `kadry check GAME`: the game is checked, not played.
enum class CheckFormat { Text, Json };
struct CheckRequest {
  std::filesystem::path game;
  CheckFormat format = CheckFormat::Text;
  bool strict = false;  // warnings alone fail the check too
};

// What the user asked for on the command line: `kadry [options] [GAME]`.
struct CommandLine {
  std::optional<std::filesystem::path> game;  // a game folder, or a file inside one
  bool debug = false;                         // debug mode whatever the program's name
  std::optional<bool> fullScreen;             // --fullscreen or --window; else as the user last chose
  std::optional<double> scale;                // the window's size factor; else as the user last chose
  int pictureCacheMiB = 8;                    // pictures kept and decoded ahead
  std::optional<CheckRequest> check;          // the subcommands for authors
  std::optional<RenderRequest> render;
  std::optional<MapRequest> map;
  std::optional<ExploreRequest> explore;
};

// The command line read. When the program must end at once (after --help or
// --version, status 0, or a command line it cannot take, status 2), the
// status is set and what there was to say has gone to `out` or `err`.
struct ParsedCommandLine {
  CommandLine options;
  std::optional<int> exitStatus;
};
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The usage, as --help prints it.
std::string Usage();

// The game folder GAME names: GAME itself when it is a folder, else the
// folder of the file (the frame list, the game's Windows program, any file
// of the game). None when GAME is neither a folder nor a file.
std::optional<std::filesystem::path> GameFolderOf(const std::filesystem::path& game);

// Where the player finds a game when no GAME is given.
enum class GameSearch {
  Found,             // `folder` has the frame list
  WithoutFrameList,  // the program's folder has something of a game, or the working directory is no game either
  NothingOfAGame,    // the program's folder holds nothing of a game: an installed player started from a menu
};
struct FoundGame {
  std::filesystem::path folder;
  GameSearch search = GameSearch::Found;
};
// The program's folder when it has the frame list; else the working
// directory when that has one (`cd MyGame && kadry`); else the program's
// folder, telling whether it holds anything of a game at all.
FoundGame FindGame(const std::filesystem::path& programFolder, const std::filesystem::path& workingDir);

}  // namespace app
