/*
 * Checks how arguments become options, a subcommand's request or an exit status, and how a path or
 * a program start leads to a game folder. The parser tests go through Parse, most of them with a
 * table of cases; where a row ends in an exit status, the options are not looked at. The folder
 * tests build real files and links in a temporary folder, because the functions under test look at
 * what lies on the disk. Names in the rows label the failures.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "temp_folder.h"

namespace {

using testing_support::TempFolder;

// Runs the parser with string streams for its output and errors. The strings given are
// overwritten, not added to, so a test can use the same pair for several calls; with null the text
// is dropped.
app::ParsedCommandLine Parse(std::vector<const char*> arguments, std::string* out = nullptr,
                             std::string* err = nullptr) {
  // The program's name takes the first place, as in main: {"--fast"} arrives as two arguments. The
  // vector is a copy, so the caller's row stays as it is. No null pointer follows the last
  // argument here; the count alone marks the end.
  arguments.insert(arguments.begin(), "kadry");
  std::ostringstream outStream, errStream;
  app::ParsedCommandLine parsed =
      app::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), outStream, errStream);
  if (out) *out = outStream.str();
  if (err) *err = errStream.str();
  return parsed;
}

TEST(CommandLine, OptionsAndTheirStatuses) {
  struct Case {
    const char* name;
    std::vector<const char*> arguments;
    // No value means that the program goes on with the options; 0 ends it after help or version, 2
    // after arguments it refuses.
    std::optional<int> exitStatus;
    bool debug;
    std::optional<std::string> game;
    // Three states: true for --fullscreen, false for --window, and no value when neither was
    // given, which must not be mistaken for a window asked for.
    std::optional<bool> fullScreen = std::nullopt;
    std::optional<double> scale = std::nullopt;
    bool watch = false;
  };
  // Rows are filled by position and may stop early, the rest taking the defaults above. A new
  // member therefore goes last and needs a default, or the values of existing rows shift. The
  // scales show 0.5 accepted and 0.25 refused, 2 accepted and 9 refused; the exact limits between
  // them are not fixed here.
  const Case cases[] = {
      {"nothing", {}, std::nullopt, false, std::nullopt},
      {"live reload", {"--watch", "Маяк"}, std::nullopt, false, "Маяк", std::nullopt, std::nullopt, true},
      {"live reload in debug mode",
       {"-d", "--watch"},
       std::nullopt,
       true,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       true},
      {"a game", {"/games/Маяк"}, std::nullopt, false, "/games/Маяк"},
      {"debug mode and a game", {"--debug", "Маяк"}, std::nullopt, true, "Маяк"},
      {"the short debug option", {"-d"}, std::nullopt, true, std::nullopt},
      {"help", {"--help"}, 0, false, std::nullopt},
      {"version", {"--version"}, 0, false, std::nullopt},
      {"an unknown option", {"--fast"}, 2, false, std::nullopt},
      {"two games", {"a", "b"}, 2, false, std::nullopt},
      {"full screen", {"--fullscreen", "Маяк"}, std::nullopt, false, "Маяк", true},
      {"a window", {"--window"}, std::nullopt, false, std::nullopt, false},
      {"full screen and a window at once", {"--fullscreen", "--window"}, 2, false, std::nullopt},
      {"a scale", {"--scale", "2"}, std::nullopt, false, std::nullopt, std::nullopt, 2.0},
      {"a scale between whole ones", {"--scale=1.5", "--window"}, std::nullopt, false, std::nullopt, false, 1.5},
      {"the short scale option", {"-s", "0.5"}, std::nullopt, false, std::nullopt, std::nullopt, 0.5},
      {"a scale too large", {"--scale", "9"}, 2, false, std::nullopt},
      {"a scale too small", {"--scale", "0.25"}, 2, false, std::nullopt},
      {"a scale that is no number", {"--scale", "big"}, 2, false, std::nullopt},
      {"a scale without its number", {"--scale"}, 2, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const app::ParsedCommandLine parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.exitStatus, c.exitStatus) << c.name;
    // With a status there are no options to compare, so the values after the status in such rows
    // are only filler. If the status was not expected, the line above has already failed the row.
    if (parsed.exitStatus) continue;
    EXPECT_EQ(parsed.options.debug, c.debug) << c.name;
    // The path becomes a string inside an optional, so that no game and a game with an empty name
    // stay different.
    EXPECT_EQ(parsed.options.game ? std::optional(parsed.options.game->string()) : std::nullopt, c.game) << c.name;
    EXPECT_EQ(parsed.options.fullScreen, c.fullScreen) << c.name;
    EXPECT_EQ(parsed.options.scale, c.scale) << c.name;
    EXPECT_EQ(parsed.options.watch, c.watch) << c.name;
  }
}

TEST(CommandLine, TheCheckSubcommandTakesItsGameAndOptions) {
  struct Case {
    const char* name;
    std::vector<const char*> arguments;
    std::optional<int> exitStatus;
    // The game inside the check request, not the one to play: the last row names a game, yet
    // expects no value here because there is no check.
    std::optional<std::string> game;
    app::ReportFormat format = app::ReportFormat::Text;
    bool strict = false;
  };
  // --strict belongs to the subcommand: without `check` before it, it is refused with 2 rather
  // than ignored.
  const Case cases[] = {
      {"a game to check", {"check", "Маяк"}, std::nullopt, "Маяк"},
      {"strict, as JSON",
       {"check", "--strict", "--format", "json", "Маяк"},
       std::nullopt,
       "Маяк",
       app::ReportFormat::Json,
       true},
      {"text asked for", {"check", "--format=text", "Маяк"}, std::nullopt, "Маяк"},
      {"no game", {"check"}, 2, std::nullopt},
      {"an unknown format", {"check", "--format", "xml", "Маяк"}, 2, std::nullopt},
      {"strict without check", {"--strict", "Маяк"}, 2, std::nullopt},
      {"playing, not checking", {"Маяк"}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const app::ParsedCommandLine parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.exitStatus, c.exitStatus) << c.name;
    if (parsed.exitStatus) continue;
    const auto& check = parsed.options.check;
    EXPECT_EQ(check ? std::optional(check->game.string()) : std::nullopt, c.game) << c.name;
    // Without a check request there is no format or strictness to read; the comparison above has
    // already covered its absence.
    if (!check) continue;
    EXPECT_EQ(check->format, c.format) << c.name;
    EXPECT_EQ(check->strict, c.strict) << c.name;
  }
}

// A request has either one frame with its output file or --all with a folder; both together, or
// neither, end with 2.
TEST(CommandLine, TheRenderSubcommandTakesAFrameAndItsFileOrAFolder) {
  struct Case {
    const char* name;
    std::vector<const char*> arguments;
    std::optional<int> exitStatus;
    // The frame stays text even when it is a number: "3" is compared as a string, and the parser
    // does not decide whether it is a name or a position.
    std::string frame = "";
    std::string output = "";
    std::optional<std::string> all = std::nullopt;
    std::vector<std::string> variables = {};
    std::optional<int32_t> score = std::nullopt;
  };
  // --variables takes several values, up to the next option. "ключ=" is accepted with nothing
  // after the sign, while "10" has no sign and is refused. The -2 after --score must be read as
  // its value, not as an option.
  const Case cases[] = {
      {"a frame by name", {"render", "Маяк", "Пристань", "-o", "p.png"}, std::nullopt, "Пристань", "p.png"},
      {"with values",
       {"render", "Маяк", "3", "--output", "p.png", "--variables", "монеты=10", "ключ=", "--score", "-2"},
       std::nullopt,
       "3",
       "p.png",
       std::nullopt,
       {"монеты=10", "ключ="},
       -2},
      {"every frame", {"render", "Маяк", "--all", "кадры"}, std::nullopt, "", "", "кадры"},
      {"a frame without its file", {"render", "Маяк", "Пристань"}, 2},
      {"neither a frame nor --all", {"render", "Маяк"}, 2},
      {"a frame and --all", {"render", "Маяк", "Пристань", "--all", "кадры"}, 2},
      {"a value without its name", {"render", "Маяк", "0", "-o", "p.png", "--variables", "10"}, 2},
      {"a score that is no number", {"render", "Маяк", "0", "-o", "p.png", "--score", "много"}, 2},
      {"no game", {"render"}, 2},
  };
  for (const Case& c : cases) {
    const app::ParsedCommandLine parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.exitStatus, c.exitStatus) << c.name;
    if (parsed.exitStatus) continue;
    // An assertion, not an expectation, because the next line dereferences the request. A failure
    // here ends the whole test, so the later rows do not run.
    ASSERT_TRUE(parsed.options.render) << c.name;
    const app::RenderRequest& render = *parsed.options.render;
    EXPECT_EQ(render.game, "Маяк") << c.name;
    EXPECT_EQ(render.frame, c.frame) << c.name;
    EXPECT_EQ(render.output, c.output) << c.name;
    EXPECT_EQ(render.all ? std::optional(render.all->string()) : std::nullopt, c.all) << c.name;
    EXPECT_EQ(render.variables, c.variables) << c.name;
    EXPECT_EQ(render.score, c.score) << c.name;
  }
}

TEST(CommandLine, TheExploreSubcommandTakesItsGameStepsSeedAndCap) {
  struct Case {
    const char* name;
    std::vector<const char*> arguments;
    std::optional<int> exitStatus;
    // From here on the defaults repeat the parser's own. The row "a game alone" gives no options
    // and so fixes them: 0 steps, seed 1, 10000 states, 16 per frame, text, not verbose. A default
    // changed in the parser must change here too.
    int64_t steps = 0;
    uint32_t seed = 1;
    size_t maxStates = 10000;
    size_t perFrame = 16;
    app::ReportFormat format = app::ReportFormat::Text;
    bool verbose = false;
  };
  // To reach a later member a row repeats the defaults before it: in 0, 1, 10000, 3 only the 3 is
  // new, the limit per frame. Limits of 0 are refused, whereas 0 steps is the default and only a
  // negative count is an error.
  const Case cases[] = {
      {"a game alone", {"explore", "Маяк"}, std::nullopt},
      {"a walk", {"explore", "Маяк", "--steps", "2000"}, std::nullopt, 2000},
      {"a walk with its seed", {"explore", "--seed=9", "--steps=5", "Маяк"}, std::nullopt, 5, 9},
      {"a cap", {"explore", "Маяк", "--states", "50"}, std::nullopt, 0, 1, 50},
      {"a limit at each frame", {"explore", "Маяк", "--per-frame", "3"}, std::nullopt, 0, 1, 10000, 3},
      {"JSON, verbose",
       {"explore", "--format=json", "--verbose", "Маяк"},
       std::nullopt,
       0,
       1,
       10000,
       16,
       app::ReportFormat::Json,
       true},
      {"a limit at each frame of none", {"explore", "Маяк", "--per-frame", "0"}, 2},
      {"a format unknown", {"explore", "Маяк", "--format", "xml"}, 2},
      {"no game", {"explore", "--steps", "5"}, 2},
      {"steps below 0", {"explore", "Маяк", "--steps", "-1"}, 2},
      {"steps that are no number", {"explore", "Маяк", "--steps", "many"}, 2},
      {"a seed below 0", {"explore", "Маяк", "--seed", "-3"}, 2},
      {"a cap of no states", {"explore", "Маяк", "--states", "0"}, 2},
      {"steps without explore", {"--steps", "5", "Маяк"}, 2},
  };
  for (const Case& c : cases) {
    const app::ParsedCommandLine parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.exitStatus, c.exitStatus) << c.name;
    if (parsed.exitStatus) continue;
    ASSERT_TRUE(parsed.options.explore) << c.name;
    // The name after `explore` goes into the request alone. Were it also set as the game to play,
    // the options would ask for two things at once.
    EXPECT_FALSE(parsed.options.game) << c.name;
    const app::ExploreRequest& explore = *parsed.options.explore;
    EXPECT_EQ(explore.game, "Маяк") << c.name;
    EXPECT_EQ(explore.steps, c.steps) << c.name;
    EXPECT_EQ(explore.seed, c.seed) << c.name;
    EXPECT_EQ(explore.limits.states, c.maxStates) << c.name;
    EXPECT_EQ(explore.limits.perFrame, c.perFrame) << c.name;
    EXPECT_EQ(explore.format, c.format) << c.name;
    EXPECT_EQ(explore.verbose, c.verbose) << c.name;
  }
}

TEST(CommandLine, TheMapSubcommandTakesAGameAndItsFile) {
  struct Case {
    const char* name;
    std::vector<const char*> arguments;
    std::optional<int> exitStatus;
    std::string output = "";
  };
  // The option may stand before or after the game, and the file's name comes through unchanged,
  // whatever its ending.
  const Case cases[] = {
      {"a map", {"map", "Маяк", "-o", "story.svg"}, std::nullopt, "story.svg"},
      {"the long option", {"map", "--output", "story.dot", "Маяк"}, std::nullopt, "story.dot"},
      {"without its file", {"map", "Маяк"}, 2},
      {"without a game", {"map", "-o", "story.svg"}, 2},
  };
  for (const Case& c : cases) {
    const app::ParsedCommandLine parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.exitStatus, c.exitStatus) << c.name;
    if (parsed.exitStatus) continue;
    ASSERT_TRUE(parsed.options.map) << c.name;
    EXPECT_EQ(parsed.options.map->game, "Маяк") << c.name;
    EXPECT_EQ(parsed.options.map->output, c.output) << c.name;
    // One subcommand fills one request: with the map's set, the other three must be empty.
    EXPECT_FALSE(parsed.options.check || parsed.options.render || parsed.options.explore) << c.name;
  }
}

TEST(CommandLine, HelpVersionAndErrorsSayWhatTheyShould) {
  std::string out, err;
  Parse({"--help"}, &out, &err);
  EXPECT_NE(out.find("Usage: kadry [OPTIONS] [GAME]"), std::string::npos) << out;
  // Only the presence of each name is checked, so the descriptions in the help can be reworded
  // freely; the usage line above must stay as it is.
  for (const char* option :
       {"--debug", "--fullscreen", "--window", "--scale N", "--version", "check", "render", "map", "explore"}) {
    EXPECT_NE(out.find(option), std::string::npos) << option;
  }
  // Help that was asked for goes to the output, and the error stream stays empty.
  EXPECT_EQ(err, "");
  Parse({"--version"}, &out, &err);
  // Compared whole: the name, a space, the version and one line end, with nothing around them.
  EXPECT_EQ(out, std::string("kadry ") + KADRY_VERSION + "\n");
  Parse({"--fast"}, &out, &err);
  // Empty because Parse has overwritten the version line of the call before. A refused option
  // writes to the error stream alone.
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("--fast"), std::string::npos) << err;
  // One line end in the text means one line of error, without the help printed after it.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
  Parse({"--scale", "9"}, &out, &err);
  EXPECT_NE(err.find("--scale"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
}

// A folder gives itself and a file the folder it lies in; a path where nothing exists gives no
// value.
TEST(GameFolderOf, AFolderOrAnyFileInOne) {
  TempFolder root;
  const auto game = root.MakeFolder("Маяк");
  root.Write("Маяк/Кадры.txt", "a");
  root.Write("Маяк/Маяк.exe", "MZ");
  root.Write("notes.txt", "a");
  struct Case {
    const char* name;
    std::filesystem::path given;
    std::optional<std::filesystem::path> folder;
  };
  // A path with a separator at its end is not equal to the same path without one, so the second
  // row also checks that the separator is gone. The plain file shows that the folder need not hold
  // a game.
  const Case cases[] = {
      {"the folder", game, game},
      {"the folder with a separator at its end", game.string() + "/", game},
      {"the frame list", game / "Кадры.txt", game},
      {"the game's Windows program", game / "Маяк.exe", game},
      {"a plain file elsewhere", root.path() / "notes.txt", root.path()},
      {"nothing there", root.path() / "missing", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(app::GameFolderOf(c.given), c.folder) << c.name;
  // Only the last check needs the working directory, since the table's paths start from the root.
  // The relative name must come back as a full path.
  testing_support::WorkingDirectory inRoot(root.path());
  EXPECT_EQ(app::GameFolderOf("Маяк"), game) << "a relative name, from the working directory";
}

// Unlike GameFolderOf, this keeps the path relative when it was typed so. A separator at the end
// and a file's name are dropped, but "./" in front of a folder stays.
TEST(TypedGameFolder, TheFolderAsTheUserWroteIt) {
  TempFolder root;
  root.MakeFolder("Маяк");
  root.Write("Маяк/Кадры.txt", "a");
  root.Write("Кадры.txt", "a");
  // The relative names in the table are looked up from here, so this has to stand before the loop.
  testing_support::WorkingDirectory inRoot(root.path());
  struct Case {
    std::filesystem::path given;
    std::string typed;
  };
  // The working directory itself comes out as an empty string, whether typed as ".", as "./" or
  // through a file directly in it.
  const Case cases[] = {
      {"Маяк", "Маяк"},
      {"Маяк/", "Маяк"},
      {"Маяк/Кадры.txt", "Маяк"},
      {"./Маяк", "./Маяк"},
      {".", ""},
      {"Кадры.txt", ""},
      {"./", ""},
      {root.path() / "Маяк", (root.path() / "Маяк").string()},
  };
  for (const Case& c : cases) EXPECT_EQ(app::TypedGameFolder(c.given), c.typed) << c.given;
}

// Where a start with no GAME finds the game, by how the program was started
// and what the folders hold. The installed player is bin/kadry; links and
// copies of it lie in the other folders.
TEST(FindGame, TheFolderOfAGamesProgramElseTheWorkingDirectory) {
  TempFolder root;
  // The file that runs is named as the system names it, links resolved.
  const std::filesystem::path installed = std::filesystem::canonical(root.Write("bin/kadry", "the player"));
  // Makes the link, and its folder where needed, and returns the link's own path, unresolved.
  // Creating a link that exists throws, so each row needs a path of its own; hence path and path2.
  const auto link = [&root, &installed](const std::filesystem::path& relative) {
    std::filesystem::create_directories((root.path() / relative).parent_path());
    std::filesystem::create_symlink(installed, root.path() / relative);
    return root.path() / relative;
  };
  // Written in other letter case than the usual name: the rows that expect Found here show that
  // case does not matter.
  root.Write("game/кадры.TXT", "a");
  // This folder alone tells a game without its frame list from no game at all: started here, the
  // installed player reports WithoutFrameList, in the empty folder NoGame.
  root.MakeFolder("listless/МЕНЮ");
  // A folder, not a file, under the list's name; it must not count as the list.
  root.MakeFolder("list-folder/Кадры.txt");
  root.Write("copied/Кадры.txt", "a");
  // A file of its own, not a link, so the path started and the file that runs are the same in its
  // row.
  const std::filesystem::path copy = std::filesystem::canonical(root.Write("copied/kadry", "the player"));
  const std::filesystem::path game = root.path() / "game", empty = root.MakeFolder("empty");
  const std::filesystem::path listless = root.path() / "listless", listFolder = root.path() / "list-folder";

  struct Case {
    const char* name;
    // The path started, then the file that runs, then true where the name was typed and found
    // along PATH.
    app::ProgramStart program;
    std::filesystem::path workingDir;
    std::filesystem::path folder;
    app::GameSearch search;
  };
  // A link in a folder speaks for that folder, even an empty one while the working directory holds
  // a game. A link found along PATH says nothing about the game, so the working directory decides;
  // so it does for the installed player, whose own folder has no frame list. A copy beside a frame
  // list finds that game.
  const Case cases[] = {
      {"a link in a game's folder", {link("game/kadry"), installed}, empty, game, app::GameSearch::Found},
      {"a link under the game's own name", {link("game/Маяк.exe"), installed}, empty, game, app::GameSearch::Found},
      {"a link in a folder without the frame list",
       {link("empty/kadry"), installed},
       game,
       empty,
       app::GameSearch::WithoutFrameList},
      {"a link beside a game without its frame list",
       {link("listless/Игра.exe"), installed},
       empty,
       listless,
       app::GameSearch::WithoutFrameList},
      {"a link beside a folder named as the frame list",
       {link("list-folder/kadry"), installed},
       empty,
       listFolder,
       app::GameSearch::WithoutFrameList},
      {"a copy of the player in a game's folder", {copy, copy}, empty, root.path() / "copied", app::GameSearch::Found},
      {"cd MyGame && /path/to/kadry", {installed, installed}, game, game, app::GameSearch::Found},
      {"the installed player in a game without its frame list",
       {installed, installed},
       listless,
       listless,
       app::GameSearch::WithoutFrameList},
      {"the installed player where there is no game", {installed, installed}, empty, empty, app::GameSearch::NoGame},
      {"kadry typed in a terminal, a link along PATH",
       {link("path/kadry"), installed, true},
       empty,
       empty,
       app::GameSearch::NoGame},
      {"kadry typed in a game's folder", {link("path2/kadry"), installed, true}, game, game, app::GameSearch::Found},
  };
  for (const Case& c : cases) {
    const app::FoundGame found = app::FindGame(c.program, c.workingDir);
    // The folder is checked in every row: with NoGame too it is filled, with the working
    // directory.
    EXPECT_EQ(found.folder, c.folder) << c.name;
    EXPECT_EQ(found.search, c.search) << c.name;
  }
}

}  // namespace
