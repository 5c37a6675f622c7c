// `kadry explore`: what it reports and its exit status.
#include "app/commands/explore_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "over_limit.h"
#include "planted_game.h"
#include "temp_folder.h"

namespace {

using testing_support::TempFolder;

struct Explored {
  int status;
  std::string out;
  std::string err;
};

app::ExploreRequest Request(const std::filesystem::path& game) {
  app::ExploreRequest request;
  request.game = game;
  return request;
}

// The command enters the game folder, as the player does; the test's own
// working directory is given back after it.
Explored Explore(const app::ExploreRequest& request) {
  const testing_support::WorkingDirectory here(std::filesystem::current_path());
  std::ostringstream out, err;
  const int status = app::RunExplore(request, out, err);
  return {status, out.str(), err.str()};
}

void ExpectHas(const std::string& text, const std::string& wanted) {
  EXPECT_NE(text.find(wanted), std::string::npos) << "no \"" << wanted << "\" in:\n" << text;
}

TEST(ExploreCommand, TheDemoIsExploredWholeWithinTheDefaultsAndPlaysWithoutAnError) {
  app::ExploreRequest request = Request(KADRY_DEMO_DIR);
  request.steps = 300;
  request.seed = 5;
  const Explored run = Explore(request);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(run.out.starts_with("explored every way from New game")) << run.out;
  EXPECT_EQ(run.out.find("--states"), std::string::npos) << "no cap was met:\n" << run.out;
  EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("never reached"), std::string::npos) << run.out;
  ExpectHas(run.out, "walked 300 steps with seed 5");
  EXPECT_EQ(run.out.find("open files"), std::string::npos) << "the developers' figures only with --verbose";
  ExpectHas(run.out, "\n0 errors, 0 warnings\n");
  request.verbose = true;
  ExpectHas(Explore(request).out, "open files: ");
}

// The planted game: a division by zero two answers from New game, and a
// frame only an answer with no text would reach.
class ExplorePlantedTest : public testing::Test {
 protected:
  ExplorePlantedTest() {
    testing_support::WritePlantedGame(game_, std::filesystem::path(KADRY_DEMO_DIR) / "Кадры/Маяк");
  }
  TempFolder game_;
};

TEST_F(ExplorePlantedTest, AnErrorIsToldAtItsFrameWithItsPressesAndTheFramesNeverReached) {
  app::ExploreRequest request = Request(game_.path() / "Кадры.txt");
  request.steps = 100;
  const Explored run = Explore(request);
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const std::string list = game_.path().string() + "/Кадры.txt";
  ExpectHas(run.out, list +
                         ":3: error: the player shows \"Division by zero: the variable's value cannot be divided by "
                         "0\" at frame \"Деление\", after 3 presses:\n"
                         "  1. New game\n"
                         "  2. at \"Начало\" (line 1): answer 1 \"Дальше\"\n"
                         "  3. at \"Середина\" (line 2): answer 1 \"Делить\"\n");
  ExpectHas(run.out, list + ":5: warning: frame \"Забытый\" is never reached by the ways explored\n");
  EXPECT_TRUE(run.out.starts_with("explored every way from New game: ")) << run.out;
  ExpectHas(run.out, "\n1 error, 1 warning\n");
}

// The same findings for other programs, the presses a list of their own.
TEST_F(ExplorePlantedTest, JsonHoldsTheSameFindingsAndPresses) {
  app::ExploreRequest request = Request(game_.path());
  request.format = app::ReportFormat::Json;
  const Explored run = Explore(request);
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const std::string list = game_.path().string() + "/Кадры.txt";
  ExpectHas(run.out, "{\"explored\": {\"states\": ");
  ExpectHas(run.out, "\"capped\": false, \"cap\": 10000, \"framesLimited\": 0, \"perFrame\": 16},\n \"walk\": null,");
  ExpectHas(run.out,
            "  {\"file\": \"" + list +
                "\", \"line\": 3, \"level\": \"error\", \"message\": \"the player shows \\\"Division by zero: the "
                "variable's value cannot be divided by 0\\\" at frame \\\"Деление\\\"\", \"presses\": ["
                "{\"frame\": \"\", \"line\": 0, \"press\": \"New game\", \"text\": \"\", \"listLine\": 0}, "
                "{\"frame\": \"Начало\", \"line\": 1, \"press\": \"answer 1\", \"text\": \"Дальше\", \"listLine\": 0}, "
                "{\"frame\": \"Середина\", \"line\": 2, \"press\": \"answer 1\", \"text\": \"Делить\", "
                "\"listLine\": 0}]},\n");
  ExpectHas(run.out, "\"line\": 5, \"level\": \"warning\", \"message\": \"frame \\\"Забытый\\\" is never reached");
  EXPECT_TRUE(run.out.ends_with(" \"summary\": {\"errors\": 1, \"warnings\": 1}}\n")) << run.out;
}

// A cap an author can act on: how far it went, and the option that goes further.
TEST_F(ExplorePlantedTest, TheCapTellsHowFarItWentAndHowToGoFurther) {
  app::ExploreRequest request = Request(game_.path());
  request.limits.states = 2;
  const Explored run = Explore(request);
  ExpectHas(run.out, "explored 2 states (frames with their variables' values) by ");
  ExpectHas(run.out,
            "and stopped at the cap of 2: some ways were not followed to their end (--states N raises the cap)");
}

// The frame list is named as the user typed the game, from where the command ran.
TEST_F(ExplorePlantedTest, TheFrameListIsNamedJoinedToTheGameAsTyped) {
  testing_support::WorkingDirectory inParent(game_.path().parent_path());
  const std::string typed = game_.path().filename().string();
  const Explored run = Explore(Request(typed + "/"));
  ExpectHas(run.out, "\n" + typed + "/Кадры.txt:3: error: ");
}

// A file just past what the player reads of its kind is an error told
// with its name and the limit; the frame list among them leaves nothing to
// play.
TEST(ExploreCommand, AFileOverItsLimitIsToldWithTheLimit) {
  for (const testing_support::OverLimit& over : testing_support::OverLimits()) {
    TempFolder folder;
    const std::filesystem::path game = folder.path() / "game";
    testing_support::CopyDemoOverLimit(KADRY_DEMO_DIR, game, over);
    app::ExploreRequest request = Request(game);
    request.limits.states = 200;
    const Explored run = Explore(request);
    const bool frameList = over.file == u8"Кадры.txt";
    EXPECT_EQ(run.status, frameList ? 2 : 1) << over.what << "\n" << run.out << run.err;
    for (const std::u8string_view words : {over.told, over.limit}) {
      ExpectHas(frameList ? run.err : run.out, std::string(reinterpret_cast<const char*>(words.data()), words.size()));
    }
  }
}

// Names and answers of any length are quoted cut to 200 characters.
TEST_F(ExplorePlantedTest, ALongNameIsQuotedCut) {
  const std::string longer(240, 'x');  // a file name holds 255 bytes at most
  std::filesystem::rename(game_.path() / "Кадры/Середина", game_.path() / "Кадры" / longer);
  const std::string list = testing_support::ReadAll(game_.path() / "Кадры.txt");
  const std::string middle = testing_support::W(u8"Середина");
  game_.Write("Кадры.txt", std::string(list).replace(list.find(middle), middle.size(), longer));
  const Explored run = Explore(Request(game_.path()));
  ExpectHas(run.out, "  3. at \"" + longer.substr(0, 199) + "…\" (line 2): answer 1 \"Делить\"");
  EXPECT_EQ(run.out.find(longer.substr(0, 200)), std::string::npos) << run.out;
}

TEST(ExploreCommand, AGameThatCannotBeFoundOrStartedEndsWithStatus2) {
  TempFolder empty;
  const std::filesystem::path cases[] = {empty.path() / "нет", empty.path()};
  for (const std::filesystem::path& game : cases) {
    const Explored run = Explore(Request(game));
    EXPECT_EQ(run.status, 2) << game;
    ExpectHas(run.err, "kadry: ");
    EXPECT_EQ(run.out, "") << game;
  }
}

}  // namespace
