// The explorer plays games with no window: the demo end to end with its real
// pictures, and a planted game whose one fault must be found once, by the
// shortest way, with every line of its random list tried.
#include "engine/explore/story_explorer.h"

#include <gtest/gtest.h>

#include "planted_game.h"
#include "platform/pictures/picture_batch.h"
#include "platform/text/cp1251.h"
#include "temp_folder.h"

namespace {

using engine::EventKind;
using engine::StoryExplorer;
using testing_support::W;

// Pictures are really decoded here, but only the outcome is kept: one error entry for each loaded
// picture, in the order they came back.
std::vector<std::exception_ptr> Decode(const std::vector<platform::HostFile>& files) {
  std::vector<std::exception_ptr> errors;
  for (platform::LoadedPicture& loaded : platform::LoadPictureFiles(files)) errors.push_back(loaded.error);
  return errors;
}

// The texts of errors are held in CP1251 and are turned into UTF-8 so that a failed test prints
// them readably.
std::string ErrorsOf(const StoryExplorer& explorer) {
  std::string all;
  for (const engine::FoundError& error : explorer.Errors()) all += platform::Cp1251ToUtf8(error.text) + "; ";
  return all;
}

TEST(StoryExplorerDemo, EveryFrameIsReachedAndNothingFails) {
  StoryExplorer explorer(KADRY_DEMO_DIR, Decode);
  ASSERT_TRUE(explorer.Start());
  const engine::ExploreSummary summary = explorer.ExploreAll({});
  // A frame counts once for each different state it is met in, so a game with variables has more
  // states than frames.
  EXPECT_GT(summary.states, explorer.FrameNames().size());
  EXPECT_FALSE(summary.capped) << "the default limits take in the whole demo";
  // The text after the assertion is evaluated only when it fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(explorer.UnreachedFrames().empty()) << "frame " << explorer.UnreachedFrames().front();
  explorer.StartWalk(7);
  explorer.Walk(2000);
  EXPECT_GT(explorer.WalkNewGames(), 1) << "the walk meets the demo's endings";
  EXPECT_TRUE(explorer.Errors().empty()) << ErrorsOf(explorer);
}

class PlantedGameTest : public testing::Test {
 protected:
  // The explorer member is built before this body runs, on a folder that is still empty. The
  // planted files have to be there by the time a test calls Start.
  PlantedGameTest() {
    testing_support::WritePlantedGame(folder_, std::filesystem::path(KADRY_DEMO_DIR) / "Кадры/Маяк");
  }

  // The folder comes first because the explorer's initializer takes its path, and it is removed
  // only after the explorer is gone.
  testing_support::TempFolder folder_;
  StoryExplorer explorer_{folder_.path(), Decode};
};

// The exploration and the walk report into one list of errors, so the same fault met again by the
// walk must not add a second entry.
TEST_F(PlantedGameTest, TheDivisionByZeroIsFoundOnceByTheShortestWay) {
  ASSERT_TRUE(explorer_.Start());
  const engine::ExploreSummary summary = explorer_.ExploreAll({.states = 1000});
  EXPECT_FALSE(summary.capped);
  explorer_.StartWalk(1);
  explorer_.Walk(300);
  ASSERT_EQ(explorer_.Errors().size(), 1U) << ErrorsOf(explorer_);
  const engine::FoundError& error = explorer_.Errors().front();
  EXPECT_EQ(error.text, "Division by zero: the variable's value cannot be divided by 0");
  EXPECT_EQ(error.frame, 2);
  // The three steps are New game, which shows frame 0, answer 0 in frame 0, which leads to frame
  // 1, and answer 0 in frame 1, which leads to frame 2, where the division fails. Each step holds
  // the frame it was taken in, so step i was taken in frame i - 1, while the error holds the frame
  // that was being entered.
  ASSERT_EQ(error.path.size(), 3U);
  EXPECT_EQ(error.path[0].event.kind, EventKind::NewGame);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(error.path[i].frame, static_cast<int>(i) - 1);
    EXPECT_EQ(error.path[i].event.kind, EventKind::Answer);
    EXPECT_EQ(error.path[i].event.number, 0);
    EXPECT_EQ(error.path[i].event.listLine, -1);
  }
  EXPECT_EQ(error.path[1].answerText, W(u8"Дальше"));
  EXPECT_EQ(error.path[2].answerText, W(u8"Делить"));
}

// The walk keeps its way without texts and plays it again for them.
TEST_F(PlantedGameTest, AWalkAloneTellsItsWayWithTheAnswersAsShown) {
  ASSERT_TRUE(explorer_.Start());
  explorer_.StartWalk(3);
  explorer_.Walk(300);
  ASSERT_EQ(explorer_.Errors().size(), 1U) << ErrorsOf(explorer_);
  const std::vector<engine::PathStep>& path = explorer_.Errors().front().path;
  // Three steps is the shortest way to the fault. A walk may wander before it gets there, so only
  // a lower bound holds.
  ASSERT_GE(path.size(), 3U);
  EXPECT_EQ(path.front().event.kind, EventKind::NewGame);
  for (const engine::PathStep& step : path) {
    // A step has a text exactly when it is an answer; New game and the other kinds of event must
    // leave it empty.
    const bool answer = step.event.kind == EventKind::Answer;
    EXPECT_EQ(!step.answerText.empty(), answer) << "frame " << step.frame << " event " << step.event.number;
  }
  // The path ends with the step that raised the error, whatever came before it.
  EXPECT_EQ(path.back().answerText, W(u8"Делить"));
}

// "Тупик" is the second line of a random list and nothing else leads there;
// "Забытый" only an answer with no text would reach.
TEST_F(PlantedGameTest, EveryLineOfARandomListIsTriedAndHiddenAnswersAreNot) {
  ASSERT_TRUE(explorer_.Start());
  explorer_.ExploreAll({.states = 1000});
  // Frame 4 is the one behind the answer with no text. The frame behind the second line of the
  // random list is absent from this result, which shows that its line was tried.
  EXPECT_EQ(explorer_.UnreachedFrames(), std::vector<int32_t>{4});
}

// A graphic object whose picture does not decode is never shown, so its
// target is no way on; the same object with a picture leads there.
TEST_F(PlantedGameTest, OnlyAGraphicObjectThatIsShownCanBePressed) {
  struct Case {
    const char* what;
    bool decodes;
    std::vector<int32_t> unreached;
  };
  // The object leads to frame 4, the frame that stays unreached in the planted game as it is, so
  // the list of unreached frames tells by itself whether the object could be pressed.
  const Case cases[] = {{"a picture", true, {}}, {"no picture", false, {4}}};
  const std::filesystem::path pictures = std::filesystem::path(KADRY_DEMO_DIR) / "Кадры/Маяк/фон.jpg";
  for (const Case& c : cases) {
    testing_support::TempFolder folder;
    testing_support::WritePlantedGame(folder, pictures.parent_path());
    // The depth list names the object as an image, and section [0] of the next file describes it
    // with its picture in Изображение_0.jpg. All of these go into the frame "Середина" of a fresh
    // copy of the game for each case.
    folder.Write("Кадры/Середина/Глубина объектов.ini", W(u8"[Глубина объектов]\r\n1=image\r\n"));
    folder.Write("Кадры/Середина/Графические_объекты.ini",
                 W(u8"[0]\r\nактив=1\r\nx=0\r\ny=0\r\nw=10\r\nh=10\r\nдействие=4\r\n"));
    if (c.decodes) {
      std::filesystem::copy_file(pictures, folder.path() / "Кадры/Середина/Изображение_0.jpg");
    } else {
      // The file is there but holds no picture, so it is the decoding that fails and not the
      // lookup.
      folder.Write("Кадры/Середина/Изображение_0.jpg", "no JPEG");
    }
    StoryExplorer explorer(folder.path(), Decode);
    ASSERT_TRUE(explorer.Start());
    explorer.ExploreAll({.states = 1000});
    EXPECT_EQ(explorer.UnreachedFrames(), c.unreached) << c.what;
    // The planted division is found in both cases. The picture that does not decode adds a second
    // error, and the exploration still goes on past it.
    EXPECT_EQ(explorer.Errors().size(), c.decodes ? 1U : 2U) << c.what << ": " << ErrorsOf(explorer);
  }
}

TEST_F(PlantedGameTest, TheCapOnStatesStopsTheExploration) {
  ASSERT_TRUE(explorer_.Start());
  // One state is kept, that of frame 0 after New game. Its own events are still tried, so the
  // frames they lead to count as reached though no state of theirs is kept; frame 2 lies one
  // answer further and stays out.
  const engine::ExploreSummary summary = explorer_.ExploreAll({.states = 1});
  EXPECT_TRUE(summary.capped);
  EXPECT_EQ(summary.states, 1U);
  EXPECT_EQ(explorer_.UnreachedFrames(), (std::vector<int32_t>{2, 4})) << "one event beyond New game";
}

// A frame that adds to a variable and leads to itself has a state for every
// count: it is explored from the first states found, and the rest are told.
TEST(StoryExplorer, AGrowingVariableIsExploredAsFarAsTheLimitOfEachFrame) {
  testing_support::TempFolder folder;
  const std::filesystem::path pictures = std::filesystem::path(KADRY_DEMO_DIR) / "Кадры/Маяк";
  folder.Write("Кадры.txt", W(u8"Счёт\r\nКонец\r\n"));
  folder.Write("Переменные.txt", W(u8"раз\r\n"));
  // The pictures are copied from the demo because this explorer decodes them for real; placeholder
  // bytes would add errors. A path built from char8_t text is read as UTF-8.
  for (const char8_t* frame : {u8"Счёт", u8"Конец"}) {
    const std::filesystem::path frameFolder = folder.path() / "Кадры" / std::filesystem::path(frame);
    std::filesystem::create_directories(frameFolder);
    std::filesystem::copy(pictures / "фон.jpg", frameFolder);
    std::filesystem::copy(pictures / "диалог.jpg", frameFolder);
  }
  // The answer leads back to frame 0 and the message to frame 1. Each entry into frame 0 adds 1 to
  // the variable, so no state of that frame ever comes twice.
  folder.Write("Кадры/Счёт/диалог.ini",
               W(u8"[диалог]\r\nдиалог=?раз?\r\nответ1=Ещё\r\n[действия]\r\nответ1=0\r\nдиалог=1\r\n"));
  folder.Write("Кадры/Счёт/переменные.ini", W(u8"[раз]\r\nзначение=1\r\nдействие=2\r\n"));
  folder.Write("Кадры/Конец/диалог.ini", W(u8"[диалог]\r\nдиалог=Всё\r\n"));
  struct Case {
    engine::ExploreLimits limits;
    size_t states;
    size_t framesLimited;
    bool capped;
  };
  // With 4 states for each frame, "Счёт" is explored at four counts and "Конец" is met once from
  // each, 4 + 4 = 8; with 40 it is 40 + 40 = 80. Only "Счёт" had a further count to leave out, so
  // one frame is limited. With 3 states in all the total runs out before any frame reaches its 40,
  // so the run is capped and no frame is limited.
  const Case cases[] = {{{.states = 10000, .perFrame = 4}, 8, 1, false},  // at "Конец" too, from each count
                        {{.states = 10000, .perFrame = 40}, 80, 1, false},
                        {{.states = 3, .perFrame = 40}, 3, 0, true}};
  for (const Case& c : cases) {
    StoryExplorer explorer(folder.path(), Decode);
    ASSERT_TRUE(explorer.Start());
    const engine::ExploreSummary summary = explorer.ExploreAll(c.limits);
    EXPECT_EQ(summary.states, c.states) << c.limits.perFrame << " " << c.limits.states;
    EXPECT_EQ(summary.framesLimited, c.framesLimited) << c.limits.perFrame;
    EXPECT_EQ(summary.capped, c.capped) << c.limits.states;
    // In each case the growing count offers at least one state beyond those explored, and it is
    // counted as seen even though it is dropped.
    EXPECT_GT(summary.seen, summary.states) << "a state more was seen and left";
    EXPECT_TRUE(explorer.Errors().empty()) << ErrorsOf(explorer);
  }
}

TEST(StoryExplorer, AFolderWithoutAFrameListCannotStart) {
  testing_support::TempFolder empty;
  StoryExplorer explorer(empty.path(), Decode);
  // A missing frame list is told by the return value and by messages for the player, not by an
  // exception.
  EXPECT_FALSE(explorer.Start());
  EXPECT_FALSE(explorer.StartMessages().empty());
}

}  // namespace
