/*
 * Turns the arguments into a CommandLine and works out which folder holds the game. Describe binds
 * the CLI11 options to fields of CommandLine and Arguments, the parse fills those fields, and
 * ParseCommandLine then builds a request for a subcommand that was given, leaving the others
 * empty. The remaining functions look at the file system: GameFolderOf and TypedGameFolder start
 * from a GAME the user wrote, FindGame from how the program was started and from the working
 * directory.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <array>

#include "engine/file_services.h"
#include "engine/game_files.h"
#include "engine/game_words.h"
#include "platform/desktop/stage.h"
#include "platform/text/cp1251.h"
#include "sound/volumes.h"
#include "ui/player_settings.h"

namespace app {
namespace {

constexpr const char* kDescription =
    "Plays a branching picture-and-text game from its folder.\n"
    "GAME is the game's folder or any file in it (its frame list \"Кадры.txt\", its Windows program),\n"
    "or the game's .zip, .7z or .rar archive, which is unpacked once into ~/.local/share/kadry/games.\n"
    "Without GAME: the folder of a link to the player (or a copy of it) placed in a game, else the working directory.";

// What the parser fills in besides the options themselves.
struct Arguments {
  // An empty string stands for an argument not given; ParseCommandLine and RenderRequestOf test
  // for that.
  std::string game;
  std::string checkGame;
  std::string checkFormat = "text";
  bool strict = false;
  std::string renderGame;
  std::string renderFrame;
  std::string renderOutput;
  std::string renderAll;
  std::vector<std::string> renderVariables;
  // Optional, so that a given score of 0 differs from no score.
  std::optional<int32_t> renderScore;
  MapRequest map;
  ExploreRequest explore;
  std::string exploreGame;
  std::string exploreFormat = "text";
};

// The CLI::App given to Describe owns these, so they are valid as long as it lives.
// ParseCommandLine asks them which subcommand was given.
struct Subcommands {
  CLI::App* check;
  CLI::App* render;
  CLI::App* map;
  CLI::App* explore;
};

constexpr const char* kGameHelp = "the game's folder, or a file inside it";
// The player alone plays a game from its archive.
constexpr const char* kPlayedGameHelp = "the game's folder, a file inside it, or its .zip, .7z or .rar archive";

// Each author's tool names its game first.
template <typename Path>
void AddGame(CLI::App& subcommand, Path& game) {
  // CLI11 keeps a reference to `game` and writes it during the parse, so the field must still be
  // there then. A missing GAME is a parse error.
  subcommand.add_option("GAME", game, kGameHelp)->required();
}

CLI::App* DescribeCheck(CLI::App& cli, Arguments& arguments) {
  CLI::App* check = cli.add_subcommand(
      "check",
      "Checks a game without playing it: one line for each fault, then a summary.\n"
      "Exit status 0 when there is no error (1 with --strict when there are warnings), 2 with errors.");
  AddGame(*check, arguments.checkGame);
  check->add_flag("--strict", arguments.strict, "warnings too make the exit status 1");
  // Other words are refused during the parse, which lets ParseCommandLine compare with "json" and
  // take the rest as text.
  check->add_option("--format", arguments.checkFormat, "text (file:line: level: message) or json")
      ->check(CLI::IsMember({"text", "json"}));
  return check;
}

CLI::App* DescribeRender(CLI::App& cli, Arguments& arguments) {
  CLI::App* render = cli.add_subcommand(
      "render",
      "Presents a frame as the player window shows it, with no display and no sound, and writes its pixels to a\n"
      "PNG file: kadry render GAME FRAME -o FILE, or every frame with kadry render GAME --all DIR.\n"
      "Exit status 0 when all was written and the player had nothing to say, 1 when it had, 2 when the game\n"
      "or the frame cannot be found.");
  AddGame(*render, arguments.renderGame);
  // Not marked as required, because --all takes the place of FRAME and -o; RenderRequestOf checks
  // that one of the two forms is complete.
  CLI::Option* frame =
      render->add_option("FRAME", arguments.renderFrame, "the frame's name, or its line counted from 0");
  CLI::Option* output = render->add_option("-o,--output", arguments.renderOutput, "the PNG file")->type_name("FILE");
  CLI::Option* all =
      render->add_option("--all", arguments.renderAll, "a PNG of every frame into this folder")->type_name("DIR");
  // With this, `render GAME 5 --all out` is a parse error, so the two forms do not meet in one
  // request.
  all->excludes(frame)->excludes(output);
  render
      ->add_option("--variables", arguments.renderVariables,
                   "the variables' values as the game arrives at the frame (the frame's own actions apply on top)")
      ->type_name("NAME=VALUE")
      ->check([](const std::string& value) {
        // CLI11 takes an empty string as acceptance and any other as the error to show. The test
        // is for the "=" alone: "key=3" passes, "key" is refused.
        return value.find('=') == std::string::npos ? std::string("a variable is given as NAME=VALUE") : std::string();
      });
  render->add_option_function<int32_t>(
      "--score", [&arguments](int32_t score) { arguments.renderScore = score; },
      "the score as the game arrives at the frame");
  return render;
}

CLI::App* DescribeMap(CLI::App& cli, Arguments& arguments) {
  CLI::App* map = cli.add_subcommand(
      "map",
      "Draws the story as a graph with Graphviz: a box for each frame, an arrow for each answer, message, object\n"
      "and random-list entry; the first frame with a double border, frames with no way on as octagons, frames\n"
      "nothing reaches dashed, frames with errors in red. Exit status 0 when the map was written.");
  // These options write straight into the MapRequest, which ParseCommandLine copies whole.
  AddGame(*map, arguments.map.game);
  map->add_option("-o,--output", arguments.map.output, "the map: FILE.svg, FILE.png or FILE.dot")
      ->type_name("FILE")
      ->required();
  return map;
}

CLI::App* DescribeExplore(CLI::App& cli, Arguments& arguments) {
  CLI::App* explore = cli.add_subcommand(
      "explore",
      "Plays a game with no display and no sound from New game by every answer, message, scene object and line\n"
      "of a random list, then with --steps a random walk, and tells each error the player would show with the\n"
      "shortest way to it found, and the frames never reached.\n"
      "Exit status 0 when the player showed no error, 1 when it did, 2 when the game cannot be found or started.");
  // GAME and --format are read as strings and converted in ParseCommandLine; the other options go
  // straight into the ExploreRequest. The defaults named in the help are mere text: the values
  // come from that struct's initializers, and the two must change together.
  AddGame(*explore, arguments.exploreGame);
  explore->add_option("--steps", arguments.explore.steps, "a random walk of N events after the exploration")
      ->type_name("N")
      ->check(CLI::NonNegativeNumber);
  explore->add_option("--seed", arguments.explore.seed, "the walk's random seed (default 1)")->type_name("S");
  explore
      ->add_option("--states", arguments.explore.limits.states,
                   "the most states (frames with their variables' values) explored in all (default 10000)")
      ->type_name("N")
      ->check(CLI::PositiveNumber);
  explore
      ->add_option("--per-frame", arguments.explore.limits.perFrame,
                   "the most states explored at each frame, the nearest to New game (default 16): a game whose "
                   "variables grow as it is played has no end of them")
      ->type_name("N")
      ->check(CLI::PositiveNumber);
  explore->add_option("--format", arguments.exploreFormat, "text (file:line: level: message) or json")
      ->check(CLI::IsMember({"text", "json"}));
  explore->add_flag("--verbose", arguments.explore.verbose, "tell what the run held of memory and open files too");
  return explore;
}

// Keeps references to `options` and `arguments` inside `cli`, in bound fields and in callbacks, so
// both must stay in place until the parse is over. Settings with a remembered value go through
// callbacks, which run when the option is given; otherwise the optional stays empty and the user's
// last choice holds.
Subcommands Describe(CLI::App& cli, CommandLine& options, Arguments& arguments) {
  cli.description(kDescription);
  cli.add_flag("-d,--debug", options.debug, "debug mode: the frame list to jump to any frame; watches as --watch does");
  cli.add_flag("--watch", options.watch,
               "for authors: the frame on screen is shown again when a file it reads is saved, from the state\n"
               "it was entered with; a changed frame list is read again");
  auto* fullScreen = cli.add_flag_callback(
      "-f,--fullscreen", [&options] { options.fullScreen = true; }, "fill the screen (F11 or Alt+Enter switch)");
  auto* window = cli.add_flag_callback(
      "-w,--window", [&options] { options.fullScreen = false; }, "play in a window");
  // Both flags write the same field with opposite values; giving both is an error instead of the
  // last one winning.
  fullScreen->excludes(window);
  cli.add_option_function<double>(
         "-s,--scale", [&options](double scale) { options.scale = scale; },
         "the window N times its size, 0.5 to 8 (Ctrl+plus and Ctrl+minus change it)")
      ->type_name("N")
      ->check(CLI::Range(platform::kSmallestScale, platform::kLargestScale));
  cli.add_option_function<int>(
         "--picture-cache", [&options](int mebibytes) { options.pictureCacheMiB = mebibytes; },
         "memory in MiB for pictures kept and decoded ahead of the click (default 8, 0 turns it off)")
      ->type_name("MIB")
      ->check(CLI::Range(0, ui::kLargestPictureCacheMiB));
  cli.add_option_function<int>(
         "--music-volume", [&options](int percent) { options.musicVolume = percent; },
         "the music's volume in percent, 0 to 100 (F2 sets it for good)")
      ->type_name("PERCENT")
      ->check(CLI::Range(0, sound::kLoudest));
  cli.add_option_function<int>(
         "--sound-volume", [&options](int percent) { options.soundsVolume = percent; },
         "the other sounds' volume in percent, 0 to 100")
      ->type_name("PERCENT")
      ->check(CLI::Range(0, sound::kLoudest));
  cli.add_flag_callback(
      "--mute", [&options] { options.muted = true; }, "no sound for this run (M switches it)");
  cli.set_version_flag("-V,--version", std::string("kadry ") + KADRY_VERSION);
  cli.add_option("GAME", arguments.game, kPlayedGameHelp);
  // The order must be that of the fields of Subcommands: they all have the same type, so a swap
  // would compile and mix up the subcommands. Braces evaluate from left to right, so the
  // subcommands are also added in this order.
  return {DescribeCheck(cli, arguments), DescribeRender(cli, arguments), DescribeMap(cli, arguments),
          DescribeExplore(cli, arguments)};
}

// A frame and its file, or a folder for every frame.
std::optional<RenderRequest> RenderRequestOf(const Arguments& arguments, std::ostream& err) {
  // A FRAME without -o, or -o without a FRAME, is not enough: `kadry render b2 5` ends here with
  // the message and no request.
  const bool one = !arguments.renderFrame.empty() && !arguments.renderOutput.empty();
  if (!one && arguments.renderAll.empty()) {
    err << "kadry render: give a FRAME and -o FILE, or --all DIR (kadry render --help tells the options)\n";
    return std::nullopt;
  }
  RenderRequest request{.game = arguments.renderGame,
                        .frame = arguments.renderFrame,
                        .output = arguments.renderOutput,
                        .variables = arguments.renderVariables,
                        .score = arguments.renderScore};
  if (!arguments.renderAll.empty()) request.all = arguments.renderAll;
  return request;
}

bool HasEntry(engine::GameFiles& files, const std::string& name1251, bool folder) {
  const platform::HostFile file = files.Find(engine::Place::GameFolder, name1251);
  // A folder is told by two answers together: a size of 0 and no existing file.
  return folder ? engine::FileSizeOf(file) == 0 && !engine::FileExists(file) : engine::FileExists(file);
}

// A frame list, a settings file, or one of the folders of frames, menu
// pictures and sounds.
bool HasAnythingOfAGame(const std::filesystem::path& folder) {
  // One entry is enough, so the search ends at the first one found.
  engine::GameFiles files(folder, folder);
  if (HasEntry(files, engine::kFrameListFile, false) || HasEntry(files, engine::kSettingsFile, false)) return true;
  for (const std::string* name : {&engine::kFramesFolderName, &engine::kMenuFolderName, &engine::kSoundsFolderName}) {
    if (HasEntry(files, *name, true)) return true;
  }
  return false;
}

// A command typed in a terminal or named by a desktop entry is the
// installed player, whatever links lead to it; the program of a game is
// started by its path. Started under another name than its file's, or from
// another folder than its file's, it is a game's program; started as the
// installed file itself, it is one only when something of a game lies
// beside it (a copy of the player in a game's folder).
bool StartedAsAGamesProgram(const ProgramStart& program) {
  if (program.alongPath) return false;
  // A link /games/b2/play to /usr/bin/kadry differs in its file name and is a game's program by
  // this line. A link /games/b2/kadry passes on and is recognised by its folder below.
  if (program.asStarted.filename() != program.installed.filename()) return true;
  std::error_code error;
  // The links in the folder's path are resolved, the program's own link is not. Where /bin is a
  // link to /usr/bin, /bin/kadry thus still counts as the installed file. A folder that cannot be
  // resolved counts as a game's.
  const std::filesystem::path startedIn = std::filesystem::weakly_canonical(program.asStarted.parent_path(), error);
  if (error || startedIn != program.installed.parent_path()) return true;
  return HasAnythingOfAGame(startedIn);
}

}  // namespace

std::string Usage() {
  // Describe needs fields to bind to; nothing is parsed here, so they stay at their defaults and
  // are dropped.
  CommandLine options;
  Arguments arguments;
  CLI::App cli("", "kadry");
  Describe(cli, options, arguments);
  return cli.help();
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  ParsedCommandLine parsed;
  Arguments arguments;
  CLI::App cli("", "kadry");
  // The options are bound to `parsed.options` itself, so most of them are in place once the parse
  // returns.
  const Subcommands subcommands = Describe(cli, parsed.options, arguments);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Once a subcommand was read, CLI11 gives that subcommand's help, so `kadry render --help`
    // tells the options of render.
    out << cli.help();
    parsed.exitStatus = 0;
    return parsed;
  } catch (const CLI::CallForVersion&) {
    out << cli.version() << '\n';
    parsed.exitStatus = 0;
    return parsed;
  } catch (const CLI::ParseError& error) {
    err << "kadry: " << error.what() << " (kadry --help tells the options)\n";
    parsed.exitStatus = 2;
    return parsed;
  }
  // Left empty without a GAME, which tells "none given" from a path.
  if (!arguments.game.empty()) parsed.options.game = arguments.game;
  if (subcommands.render->parsed()) {
    parsed.options.render = RenderRequestOf(arguments, err);
    // RenderRequestOf has already written the reason to `err`.
    if (!parsed.options.render) parsed.exitStatus = 2;
  }
  if (subcommands.map->parsed()) parsed.options.map = arguments.map;
  if (subcommands.explore->parsed()) {
    // The copy comes first: made after the next two lines, it would overwrite the game and the
    // format.
    parsed.options.explore = arguments.explore;
    parsed.options.explore->game = arguments.exploreGame;
    parsed.options.explore->format = arguments.exploreFormat == "json" ? ReportFormat::Json : ReportFormat::Text;
  }
  if (subcommands.check->parsed()) {
    parsed.options.check =
        CheckRequest{arguments.checkGame, arguments.checkFormat == "json" ? ReportFormat::Json : ReportFormat::Text,
                     arguments.strict};
  }
  return parsed;
}

bool HasFrameList(const std::filesystem::path& folder) {
  engine::GameFiles files(folder, folder);
  return HasEntry(files, engine::kFrameListFile, false);
}

std::optional<std::filesystem::path> GameFolderOf(const std::filesystem::path& game) {
  std::error_code error;
  // "." and ".." are removed from the text of the path without following links. A failure is
  // reported through `error` and leads to no folder rather than to an exception.
  std::filesystem::path full = std::filesystem::absolute(game, error).lexically_normal();
  if (error) return std::nullopt;
  if (!full.has_filename()) full = full.parent_path();  // "Маяк/" names the folder "Маяк"
  // The overloads with an error code answer false for a path that is missing or cannot be read, so
  // such a GAME falls through to the last line.
  if (std::filesystem::is_directory(full, error)) return full;
  if (std::filesystem::is_regular_file(full, error)) return full.parent_path();
  return std::nullopt;
}

// Works on the path as typed and does not check that it exists; RunCheck calls it after
// GameFolderOf has accepted the path. "b2/" loses its slash and is a folder, giving "b2";
// "b2/Кадры.txt" is none and gives its parent "b2"; "Кадры.txt" has an empty parent, and "." is
// turned into the empty string.
std::string TypedGameFolder(const std::filesystem::path& game) {
  std::error_code error;
  std::filesystem::path folder = game;
  if (!folder.has_filename()) folder = folder.parent_path();
  if (!std::filesystem::is_directory(folder, error)) folder = folder.parent_path();
  return folder == "." ? std::string() : folder.string();
}

FoundGame FindGame(const ProgramStart& program, const std::filesystem::path& workingDir) {
  // The link itself is not followed, so a link in a game's folder gives that game's folder and not
  // the place where the player is installed.
  const std::filesystem::path programFolder = program.asStarted.parent_path();
  if (StartedAsAGamesProgram(program)) {
    // A game's own program does not yield NoGame: its folder is the game even when the frame list
    // is not there.
    return {programFolder, HasFrameList(programFolder) ? GameSearch::Found : GameSearch::WithoutFrameList};
  }
  if (HasFrameList(workingDir)) return {workingDir, GameSearch::Found};
  // Pictures or sounds without a frame list still make the working directory a game, one reported
  // as lacking its list.
  return {workingDir, HasAnythingOfAGame(workingDir) ? GameSearch::WithoutFrameList : GameSearch::NoGame};
}

}  // namespace app
