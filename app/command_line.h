#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/commands/explore_command.h"
#include "app/commands/map_command.h"
#include "app/commands/render_command.h"
#include "app/commands/report_format.h"

namespace app {

// `kadry check GAME`: the game is checked, not played.
struct CheckRequest {
  std::filesystem::path game;
  ReportFormat format = ReportFormat::Text;
  bool strict = false;  // warnings alone fail the check too
};

// What the user asked for on the command line: `kadry [options] [GAME]`.
struct CommandLine {
  std::optional<std::filesystem::path> game;  // a game folder, or a file inside one
  bool debug = false;                         // debug mode whatever the program's name
  bool watch = false;                         // live reload (always in debug mode)
  std::optional<bool> fullScreen;             // --fullscreen or --window; else as the user last chose
  std::optional<double> scale;                // the window's size factor; else as the user last chose
  std::optional<int> pictureCacheMiB;         // pictures kept and decoded ahead; else as the user last chose
  std::optional<int> musicVolume;             // percent; else as the user last chose
  std::optional<int> soundsVolume;
  std::optional<bool> muted;
  std::optional<CheckRequest> check;  // the subcommands for authors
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

// The folder holds the frame list, its name matched as the games' platform
// matches names (letter case aside).
bool HasFrameList(const std::filesystem::path& folder);

// The game folder GAME names: GAME itself when it is a folder, else the
// folder of the file (the frame list, the game's Windows program, any file
// of the game). None when GAME is neither a folder nor a file.
std::optional<std::filesystem::path> GameFolderOf(const std::filesystem::path& game);
// The same folder as the user wrote it, for the names a tool prints: "b2"
// for "b2", "b2/" or "b2/Кадры.txt"; empty for the working directory.
std::string TypedGameFolder(const std::filesystem::path& game);

// Where the player finds a game when no GAME is given.
enum class GameSearch {
  Found,             // `folder` has the frame list
  WithoutFrameList,  // `folder` is the game, though its frame list is missing, empty or a folder
  NoGame,            // the installed player, started where there is no game
};
struct FoundGame {
  std::filesystem::path folder;
  GameSearch search = GameSearch::Found;
};

// How the program file was started.
struct ProgramStart {
  std::filesystem::path asStarted;  // the name it was called by, made absolute, links not resolved
  std::filesystem::path installed;  // the file that runs, links resolved
  bool alongPath = false;           // called by a bare name, found along PATH
};

// The game folder is the folder of the program file as started whenever that
// is a game's own program: a link to the player, or a copy of it under
// another name, put in a game's folder, as games ship their program; that
// folder is then the game whatever it holds. Otherwise the player was
// started where it is installed: the working directory is the game when it
// holds anything of one (`cd MyGame && kadry`), else there is none.
FoundGame FindGame(const ProgramStart& program, const std::filesystem::path& workingDir);

}  // namespace app
