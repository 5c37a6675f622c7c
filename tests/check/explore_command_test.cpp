// `kadry explore`: what it reports and its exit status.
#include "app/explore_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "over_limit.h"
#include "planted_game.h"
#include "temp_folder.h"

namespace {

using testing_support::TempFolder;

// What one run leaves behind: its exit status and the text of both streams, kept apart because
// reports are looked for in `out` and failures to start in `err`.
struct Explored {
  int status;
  std::string out;
  std::string err;
};

// Runs the command in this process with string streams in place of the console, so a test can
// compare status and text directly. The texts are copied out before the streams go.
Explored Explore(const app::ExploreRequest& request) {
  std::ostringstream out, err;
  const int status = app::RunExplore(request, out, err);
  return {status, out.str(), err.str()};
}

void ExpectHas(const std::string& text, const std::string& wanted) {
  EXPECT_NE(text.find(wanted), std::string::npos) << "no \"" << wanted << "\" in:\n" << text;
}

TEST(ExploreCommand, TheDemoPlaysWithoutAnError) {
  const Explored run = Explore({.game = KADRY_DEMO_DIR, .steps = 300, .seed = 5, .maxStates = 5000});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("never reached"), std::string::npos) << run.out;
  ExpectHas(run.out, "walked 300 steps with seed 5");
  ExpectHas(run.out, "open files: ");
  ExpectHas(run.out, "\n0 errors\n");
}

TEST(ExploreCommand, AnErrorIsToldWithItsWayAndTheFramesNeverReached) {
  TempFolder game;
  testing_support::WritePlantedGame(game, std::filesystem::path(KADRY_DEMO_DIR) / "Кадры/Маяк");
  // The game is given here by its frame list file, where the other tests give a folder.
  const Explored run = Explore({.game = game.path() / "Кадры.txt", .steps = 100});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  ExpectHas(run.out,
            "error: \"Division by zero: the variable's value cannot be divided by 0\" at frame \"Деление\" (line 3) "
            "after: New game → \"Начало\" answer 1 \"Дальше\" → \"Середина\" answer 1 \"Делить\"\n");
  ExpectHas(run.out, ": every way from New game\n");
  ExpectHas(run.out, "never reached: frame \"Забытый\" (line 5)\n");
  ExpectHas(run.out, "\n1 error\n");
}

// A file just past what the player reads of its kind is an error told
// with its name and the limit; the frame list among them leaves nothing to
// play.
TEST(ExploreCommand, AFileOverItsLimitIsToldWithTheLimit) {
  for (const testing_support::OverLimit& over : testing_support::OverLimits()) {
    TempFolder folder;
    const std::filesystem::path game = folder.path() / "game";
    testing_support::CopyDemoOverLimit(KADRY_DEMO_DIR, game, over);
    const Explored run = Explore({.game = game, .maxStates = 200});
    // Without a frame list there is no game to walk, so that case ends with status 2 and speaks on
    // `err`. Another file over its limit is an error within the report: status 1, told on `out`.
    const bool frameList = over.file == u8"Кадры.txt";
    EXPECT_EQ(run.status, frameList ? 2 : 1) << over.what << "\n" << run.out << run.err;
    for (const std::u8string_view words : {over.file, over.limit}) {
      ExpectHas(frameList ? run.err : run.out, std::string(reinterpret_cast<const char*>(words.data()), words.size()));
    }
  }
}

// Names and answers of any length are quoted cut to 200 characters.
TEST(ExploreCommand, ALongNameIsQuotedCut) {
  TempFolder game;
  testing_support::WritePlantedGame(game, std::filesystem::path(KADRY_DEMO_DIR) / "Кадры/Маяк");
  const std::string longer(240, 'x');  // a file name holds 255 bytes at most
  // The folder and its line in the frame list must get the same new name, or the frame would lose
  // its folder.
  std::filesystem::rename(game.path() / "Кадры/Середина", game.path() / "Кадры" / longer);
  const std::string list = testing_support::ReadAll(game.path() / "Кадры.txt");
  const std::string middle = testing_support::W(u8"Середина");
  // The list is in Windows-1251, so the old name is looked for in that encoding. The x's are ASCII
  // and need no conversion.
  game.Write("Кадры.txt", std::string(list).replace(list.find(middle), middle.size(), longer));
  const Explored run = Explore({.game = game.path()});
  // 199 x's and the "…" make 200 characters. A run of 200 x's anywhere in the output would mean a
  // name quoted past the cut.
  ExpectHas(run.out, "→ \"" + longer.substr(0, 199) + "…\" answer 1 \"Делить\"");
  EXPECT_EQ(run.out.find(longer.substr(0, 200)), std::string::npos) << run.out;
}

TEST(ExploreCommand, AGameThatCannotBeFoundOrStartedEndsWithStatus2) {
  TempFolder empty;
  // The first path does not exist; the second is a folder that exists but holds no game. Both must
  // leave `out` empty.
  const std::filesystem::path cases[] = {empty.path() / "нет", empty.path()};
  for (const std::filesystem::path& game : cases) {
    const Explored run = Explore({.game = game});
    EXPECT_EQ(run.status, 2) << game;
    ExpectHas(run.err, "kadry: ");
    EXPECT_EQ(run.out, "") << game;
  }
}

}  // namespace
