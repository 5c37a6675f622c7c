// Going back over the frames shown, and the story so far they tell, through
// the engine alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/game_session.h"
#include "engine/headless_session.h"
#include "engine/saved_game.h"
#include "engine/story_so_far.h"
#include "platform/errors/error.h"
#include "temp_folder.h"

namespace {

// A step that only the story so far reads.
engine::Step Said(std::string message) {
  // The step's other fields keep their defaults, since StoryLines reads the texts alone.
  engine::Step step;
  step.message = std::move(message);
  return step;
}

using engine::GameSession;
using engine::HeadlessSession;
using testing_support::TempFolder;
using testing_support::W;

// Frame 0 leads by its answer to frame 1, or by a random list to 2 or 3;
// frame 1 brings music; frame 2 adds to the money and the score; frame 3
// shows the money. Each message names its frame.
struct StoryGame {
  // The members, the headless session among them, are built before this body runs, so the files
  // need be there only by the time Start is called at the end.
  StoryGame() {
    Write("Кадры.txt", u8"Кадр 0\r\nКадр 1\r\nКадр 2\r\nКадр 3\r\n");
    Write("Переменные.txt", u8"деньги\r\n");
    // The pictures are the plain word "picture", which no decoder would take. The tests that
    // replace loadPictures look at a file's name or its existence, not at its contents.
    for (int i = 0; i < 4; ++i) {
      const std::string frame = "Кадры/Кадр " + std::to_string(i) + "/";
      folder.Write(frame + "фон.jpg", "picture");
      folder.Write(frame + "диалог.jpg", "picture");
    }
    // The first answer leads to frame 1 by its action. The second has no action here, and its
    // frame comes from the list written next.
    Write("Кадры/Кадр 0/диалог.ini",
          u8"[диалог]\r\nдиалог=Кадр 0\r\nответ1=Налево\r\nответ2=Наугад\r\n"
          u8"[действия]\r\nответ1=1\r\n");
    Write("Кадры/Кадр 0/Рандом_Ответ 2.txt", u8"Кадр 2\r\nКадр 3\r\n");
    Write("Кадры/Кадр 1/диалог.ini", u8"[диалог]\r\nдиалог=Кадр 1\r\n");
    // Frames 2 and 3 have no music file, so this music plays on through them. The tests of what
    // sounds after a step back rest on that.
    folder.Write("Кадры/Кадр 1/фон.mp3", "music");
    Write("Кадры/Кадр 2/диалог.ini", u8"[диалог]\r\nдиалог=Кадр 2\r\n[действия]\r\nочки=0\r\n");
    // Money starts empty and becomes "5" when frame 2 is shown. Running the action a second time
    // on the way back would make it 10, which is how the tests would notice.
    Write("Кадры/Кадр 2/переменные.ini", u8"[деньги]\r\nдействие=2\r\nзначение=5\r\n");
    Write("Кадры/Кадр 3/диалог.ini", u8"[диалог]\r\nдиалог=Денег ?деньги?\r\n");
    headless.Start();
  }
  // Contents go through W, as do the texts the tests expect from the view. File names are handed
  // to the folder as they are.
  void Write(const std::string& name, std::u8string_view text) { folder.Write(name, W(text)); }
  GameSession& Session() { return headless.Session(); }
  // Takes an event without arguments. The result is false when the event failed, as when a frame's
  // picture can't be loaded.
  bool Do(void (GameSession::*event)()) {
    return headless.Do([event](GameSession& s) { (s.*event)(); });
  }
  // Answers count from 0 here and from 1 in the files: Answer(0) presses ответ1.
  bool Answer(int answer) {
    return headless.Do([answer](GameSession& s) { s.AnswerClick(answer); });
  }
  // The calls recorded earlier are cleared first, so Called and calls.empty() afterwards speak of
  // this step back alone. An empty list means that the step did nothing on screen or in sound.
  bool Back() {
    headless.view.calls.clear();
    return Do(&GameSession::GoBack);
  }
  // The whole call must match, path included: music from another frame's folder doesn't count.
  bool Called(const std::string& call) const {
    const auto& calls = headless.view.calls;
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  // The path has the backslashes of the game's own paths, not the slashes used to write the file.
  std::string Music(int frame) const {
    return "play frame music " + W(u8"Кадры\\Кадр ") + std::to_string(frame) + W(u8"\\фон.mp3");
  }

  // Must stay above headless, whose initializer reads the folder's path. Being declared first, it
  // is also destroyed last, after the session that uses it.
  TempFolder folder;
  HeadlessSession headless{folder.path()};
};

// StoryGame is a base and not a member, so tests call its helpers directly. It is also a type of
// its own, so that a test can build several games, as BackPlaysWhatSoundedOnTheFrame does.
class GoingBackTest : public testing::Test, public StoryGame {};

TEST_F(GoingBackTest, BackPresentsEachFrameWithTheStateItWasShownWith) {
  ASSERT_TRUE(Do(&GameSession::NewGame));
  ASSERT_TRUE(Answer(0));                       // to frame 1, its music
  ASSERT_TRUE(Do(&GameSession::MessageClick));  // to frame 2: money 5, score 1
  ASSERT_TRUE(Do(&GameSession::MessageClick));  // to frame 3
  ASSERT_EQ(Session().frames.Index(), 3);
  ASSERT_EQ(Session().state.variables[0], "5");
  // The 5 is in the text because the frame's message is filled in from the state after frame 2's
  // action.
  EXPECT_EQ(headless.view.texts[1], W(u8"Денег 5"));

  ASSERT_TRUE(Back());
  EXPECT_EQ(Session().frames.Index(), 2);
  EXPECT_EQ(Session().state.variables[0], "5") << "frame 2 added its 5 to nothing, once";
  EXPECT_EQ(Session().state.score, 1);
  EXPECT_TRUE(Called(Music(1))) << "the music that played on frame 2 starts again";
  EXPECT_EQ(headless.view.selectedLine, 2) << "the frame list on screen follows";

  // Frame 1 was shown before frame 2's actions ran, so money is empty again and the score is 0.
  // Leaving the values of frame 2 in place would give "5" and 1.
  ASSERT_TRUE(Back());
  EXPECT_EQ(Session().frames.Index(), 1);
  EXPECT_EQ(Session().state.variables[0], "");
  EXPECT_EQ(Session().state.score, 0);
  EXPECT_TRUE(Called(Music(1)));

  ASSERT_TRUE(Back());
  EXPECT_EQ(Session().frames.Index(), 0);
  EXPECT_TRUE(Called("stop frame music"));
  EXPECT_FALSE(Called(Music(1))) << "no music played on the first frame";
  EXPECT_TRUE(Session().state.musicPath.empty());

  // Back at the first frame there is nothing before it.
  ASSERT_TRUE(Back());
  EXPECT_TRUE(headless.view.calls.empty());
  EXPECT_EQ(Session().frames.Index(), 0);

  // Another choice forgets the frames after: back returns to frame 0.
  ASSERT_TRUE(Do(&GameSession::MessageClick));
  ASSERT_EQ(Session().frames.Index(), 1);
  ASSERT_TRUE(Back());
  EXPECT_EQ(Session().frames.Index(), 0);
  ASSERT_TRUE(Back());
  EXPECT_TRUE(headless.view.calls.empty());
}

TEST_F(GoingBackTest, AFrameARandomListDrewStaysDrawn) {
  ASSERT_TRUE(Do(&GameSession::NewGame));
  ASSERT_TRUE(Answer(1));
  // Either frame may be drawn, so the index is kept for comparison instead of being expected in
  // advance.
  const int drawn = Session().frames.Index();
  ASSERT_TRUE(drawn == 2 || drawn == 3) << drawn;
  ASSERT_TRUE(Do(&GameSession::MessageClick));
  // One return could match by luck if the frame were drawn anew. With even odds, five matches in a
  // row would come about once in 32 runs.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(Back());
    EXPECT_EQ(Session().frames.Index(), drawn);
    ASSERT_TRUE(Do(&GameSession::MessageClick));
  }
}

TEST_F(GoingBackTest, OnlyTheLastHundredStepsCanBeTakenBack) {
  // Frame 3's message now leads to frame 0, which closes the circle. The session has already
  // started, so this relies on the dialogue file being read later than that.
  Write("Кадры/Кадр 3/диалог.ini", u8"[диалог]\r\nдиалог=Кадр 3\r\n[действия]\r\nдиалог=0\r\n");
  ASSERT_TRUE(Do(&GameSession::NewGame));
  ASSERT_TRUE(Answer(0));
  // Frames 1, 2, 3 and 0 again, round and round: 120 steps in all.
  std::vector<int> shown{0, 1};
  while (shown.size() < 121) {
    ASSERT_TRUE(Do(&GameSession::MessageClick));
    shown.push_back(Session().frames.Index());
    // Frame 0 is left by its answer within the same pass, so such a pass adds two entries. The
    // length is checked between passes, which is why the expected frames below are counted from
    // the end of the list.
    if (Session().frames.Index() == 0) {
      ASSERT_TRUE(Answer(0));
      shown.push_back(Session().frames.Index());
    }
  }
  // The last entry is the frame on screen, so one step back is the entry before it: with back = 1
  // the index is size - 2.
  for (size_t back = 1; back <= engine::StepHistory::kStepsBack; ++back) {
    ASSERT_TRUE(Back());
    ASSERT_EQ(Session().frames.Index(), shown[shown.size() - 1 - back]) << back << " steps back";
  }
  // At least twenty steps were made before this frame, so what stops the next Back is the limit
  // and not the start of the game.
  const int oldest = Session().frames.Index();
  ASSERT_TRUE(Back());
  EXPECT_TRUE(headless.view.calls.empty()) << "the 101st step back was forgotten";
  EXPECT_EQ(Session().frames.Index(), oldest);
}

TEST_F(GoingBackTest, SaveAfterGoingBackSavesTheFrameOnScreen) {
  ASSERT_TRUE(Do(&GameSession::NewGame));
  ASSERT_TRUE(Answer(0));
  ASSERT_TRUE(Do(&GameSession::MessageClick));  // frame 2: money 5, score 1
  ASSERT_TRUE(Do(&GameSession::MessageClick));
  ASSERT_TRUE(Back());
  ASSERT_TRUE(Back());
  // The save is made from the menu, after two steps back from frame 3 to frame 1. The frames gone
  // back from must leave no trace in it.
  ASSERT_TRUE(Do(&GameSession::Escape));
  ASSERT_TRUE(Do(&GameSession::Save));

  // A second session over the same folder shares no memory with the first, so what it holds after
  // Load was read from the save.
  HeadlessSession again(folder.path());
  again.Start();
  ASSERT_TRUE(again.Do([](GameSession& s) { s.Load(); }));
  EXPECT_EQ(again.Session().frames.Index(), 1);
  EXPECT_EQ(again.Session().state.score, 0);
  EXPECT_EQ(again.Session().state.variables[0], "");
  EXPECT_EQ(again.Session().state.musicPath, W(u8"Кадры\\Кадр 1\\фон.mp3"));
}

TEST_F(GoingBackTest, AFrameThatFailedToShowIsNoStep) {
  // The result has one entry for each file, in the order given, and null stands for a picture that
  // loaded. Just the background of frame 1 fails.
  headless.view.loadPictures = [](const std::vector<platform::HostFile>& files) {
    std::vector<std::exception_ptr> errors;
    errors.reserve(files.size());
    for (const platform::HostFile& file : files) {
      errors.push_back(file.name.find(W(u8"Кадр 1\\фон")) != std::string::npos
                           ? std::make_exception_ptr(platform::Error("damaged picture"))
                           : nullptr);
    }
    return errors;
  };
  ASSERT_TRUE(Do(&GameSession::NewGame));
  ASSERT_FALSE(Answer(0)) << "frame 1 fails";
  // The failed frame was not added to the history, whose newest step is still frame 0. Back
  // therefore presents that step itself and not one before it.
  ASSERT_TRUE(Back());
  EXPECT_EQ(Session().frames.Index(), 0) << "back from the broken frame to the last one shown whole";
  EXPECT_EQ(headless.view.texts[1], W(u8"Кадр 0"));
  ASSERT_TRUE(Back());
  EXPECT_TRUE(headless.view.calls.empty());

  ASSERT_FALSE(Answer(0));
  // The session's index stayed on frame 1 despite the failure, so a message click goes on to 2.
  // The history then holds 0 and 2.
  ASSERT_TRUE(Do(&GameSession::MessageClick)) << "from the broken frame on to frame 2";
  ASSERT_EQ(Session().frames.Index(), 2);
  ASSERT_TRUE(Back());
  EXPECT_EQ(Session().frames.Index(), 0) << "the broken frame is passed over";
}

// What going back plays is what sounded on the frame when it was shown,
// whatever the game's music path says since.
TEST_F(GoingBackTest, BackPlaysWhatSoundedOnTheFrame) {
  using Event = bool (*)(StoryGame&);
  // None of these lambdas captures anything, so each converts to the plain function pointer Event
  // and a case can list its events by name.
  const Event newGame = [](StoryGame& g) { return g.Do(&GameSession::NewGame); };
  const Event left = [](StoryGame& g) { return g.Answer(0); };   // frame 0 to frame 1
  const Event drawn = [](StoryGame& g) { return g.Answer(1); };  // frame 0 to frame 2 or 3
  const Event message = [](StoryGame& g) { return g.Do(&GameSession::MessageClick); };
  const Event escape = [](StoryGame& g) { return g.Do(&GameSession::Escape); };
  const Event resume = [](StoryGame& g) { return g.Do(&GameSession::Continue); };
  const Event save = [](StoryGame& g) { return g.Do(&GameSession::Save); };
  const Event load = [](StoryGame& g) { return g.Do(&GameSession::Load); };
  struct Case {
    const char* name;
    std::vector<Event> events;
    int frameBack;
    int musicFrom;  // the frame whose music starts again; -1: silence
  };
  // The first and last cases both return to frame 0 with frame 1's music path in the state. They
  // differ in what was heard: New game leaves the music silent, while Load starts it, so only the
  // last expects it back.
  const Case cases[] = {
      {"the first game's music path outlives a second New game unheard",
       {newGame, left, escape, newGame, drawn},
       0,
       -1},
      {"a frame that brings its own music", {newGame, left, message}, 1, 1},
      {"the music that played on", {newGame, left, message, message}, 2, 1},
      {"Escape and Continue on the way", {newGame, left, message, escape, resume, message}, 2, 1},
      {"a frame loaded with the music it resumed", {newGame, left, escape, newGame, escape, save, load, drawn}, 0, 1},
  };
  for (const Case& c : cases) {
    // A new game for each case has its own folder, so the save made in the last case can't reach
    // another.
    StoryGame game;
    for (const Event event : c.events) ASSERT_TRUE(event(game)) << c.name;
    ASSERT_TRUE(game.Back()) << c.name;
    EXPECT_EQ(game.Session().frames.Index(), c.frameBack) << c.name;
    EXPECT_TRUE(game.Called("stop frame music")) << c.name << ": the music is started from its beginning, or stops";
    const auto& calls = game.headless.view.calls;
    // Silence means no frame's music at all, so the search is by the start of the call and not by
    // one path.
    const auto played = std::find_if(calls.begin(), calls.end(),
                                     [](const std::string& call) { return call.starts_with("play frame music"); });
    if (c.musicFrom < 0) {
      // The text after the check is built only when the check fails, and then played points at a
      // call, so the end is not dereferenced.
      EXPECT_TRUE(played == calls.end()) << c.name << ": " << *played;
    } else {
      EXPECT_TRUE(game.Called(game.Music(c.musicFrom))) << c.name;
    }
  }
}

// A frame gone back to that fails now is dropped with its message: the next
// step back reaches the frame before it, and the one after, to the first.
TEST_F(GoingBackTest, AFrameThatFailsWhenGoneBackToIsPassedOver) {
  headless.view.loadPictures = [](const std::vector<platform::HostFile>& files) {
    std::vector<std::exception_ptr> errors;
    errors.reserve(files.size());
    for (const platform::HostFile& file : files) {
      errors.push_back(
          std::filesystem::exists(file.path) ? nullptr : std::make_exception_ptr(platform::Error("no " + file.name)));
    }
    return errors;
  };
  ASSERT_TRUE(Do(&GameSession::NewGame));
  ASSERT_TRUE(Answer(0));
  ASSERT_TRUE(Do(&GameSession::MessageClick));
  ASSERT_TRUE(Do(&GameSession::MessageClick));
  ASSERT_EQ(Session().frames.Index(), 3);
  // Frame 2 has been shown whole by now and is in the history; its picture goes missing only for
  // the way back.
  std::filesystem::remove(folder.path() / "Кадры/Кадр 2/фон.jpg");

  ASSERT_FALSE(Back()) << "frame 2 has lost its picture";
  ASSERT_EQ(headless.messages.size(), 1u);
  EXPECT_NE(headless.messages[0].find(W(u8"Кадр 2\\фон.jpg")), std::string::npos) << headless.messages[0];
  // The failed step has left the history, so this Back goes to frame 1 and does not try frame 2
  // again.
  ASSERT_TRUE(Back());
  EXPECT_EQ(Session().frames.Index(), 1);
  EXPECT_EQ(headless.view.texts[1], W(u8"Кадр 1"));
  EXPECT_TRUE(Called(Music(1)));
  ASSERT_TRUE(Back());
  EXPECT_EQ(Session().frames.Index(), 0);
  EXPECT_EQ(headless.view.texts[1], W(u8"Кадр 0"));
  ASSERT_TRUE(Back());
  EXPECT_TRUE(headless.view.calls.empty()) << "nothing before the first frame";
  EXPECT_EQ(headless.messages.size(), 1u);
}

TEST_F(GoingBackTest, TheStorySoFarHoldsTheMessagesAsShownAndTheAnswersChosen) {
  // A list of one name makes the draw certain, so the whole story can be compared.
  Write("Кадры/Кадр 0/Рандом_Ответ 2.txt", u8"Кадр 3\r\n");
  // Frame 2 gets an answer leading to frame 0. Its money action is in another file and still runs,
  // once, which gives the "Денег 5" at the end.
  Write("Кадры/Кадр 2/диалог.ini", u8"[диалог]\r\nдиалог=Кадр 2\r\nответ1=Ещё\r\n[действия]\r\nответ1=0\r\n");
  ASSERT_TRUE(Do(&GameSession::NewGame));
  ASSERT_TRUE(Answer(0));
  ASSERT_TRUE(Do(&GameSession::MessageClick));
  ASSERT_TRUE(Answer(0));  // frame 2 back to frame 0
  ASSERT_TRUE(Answer(1));  // the random list: frame 3
  const auto story = [this] {
    std::vector<std::pair<std::string, std::string>> said;
    for (const engine::Step& step : Session().steps.Steps()) said.emplace_back(step.message, step.answer);
    return said;
  };
  using Said = std::vector<std::pair<std::string, std::string>>;
  // Said is the local type here and hides the function of that name. Frames left by a message
  // click have an empty answer.
  EXPECT_EQ(story(), (Said{{W(u8"Кадр 0"), W(u8"Налево")},
                           {W(u8"Кадр 1"), ""},
                           {W(u8"Кадр 2"), W(u8"Ещё")},
                           {W(u8"Кадр 0"), W(u8"Наугад")},
                           {W(u8"Денег 5"), ""}}));
  ASSERT_TRUE(Back());
  EXPECT_EQ(story().back(), std::make_pair(W(u8"Кадр 0"), std::string())) << "the answer is to be chosen again";
  ASSERT_TRUE(Do(&GameSession::Escape));
  ASSERT_TRUE(Do(&GameSession::Continue));
  EXPECT_EQ(story().size(), 4u) << "Continue shows the same frame: no new step";
  ASSERT_TRUE(Do(&GameSession::Escape));
  ASSERT_TRUE(Do(&GameSession::NewGame));
  EXPECT_EQ(story(), (Said{{W(u8"Кадр 0"), ""}})) << "a new game starts a new story";
}

TEST(StepHistory, AStatePackedComesBackWhole) {
  engine::GameState full;
  // The lowest int is written as a difference because 2147483648 doesn't fit an int before the
  // minus is applied.
  full.score = -2147483647 - 1;
  full.scoreCaption = W(u8"Очки:");
  full.frameFolder = W(u8"Кадры\\Маяк");
  full.musicPath = W(u8"Кадры\\Маяк\\фон.mp3");
  // Variable i is 3 * i bytes of value i: the first is empty, the next is three bytes of 1. All
  // lengths differ, so a value that slipped into its neighbour's place would show.
  for (size_t i = 0; i < full.variables.size(); ++i) full.variables[i] = std::string(i * 3, static_cast<char>(i));
  full.objectDepth[0] = "image";
  // A length of 300 doesn't fit in one byte, and the bytes themselves are the highest there are.
  full.objectDepth[99] = std::string(300, '\xFF');
  engine::GameState scored;
  scored.score = 128;
  for (const engine::GameState& state : {engine::GameState(), full, scored}) {
    EXPECT_EQ(engine::UnpackState(engine::PackState(state)), state);
  }
  // The 50 bytes end before the state does, and unpacking must throw instead of returning a state
  // half filled.
  EXPECT_THROW(engine::UnpackState(engine::PackState(full).substr(0, 50)), std::logic_error);
}

TEST(StorySoFar, LinesAreCutAtSpacesAndFramesSetApart) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> steps;  // message, answer
    size_t width;
    std::vector<std::string> lines;
  };
  // The width counts the answer's mark too: "\xBB aa" is exactly 4 bytes, so "bb" moves to a line
  // of its own, without a mark. The space at a cut is dropped. A blank line stands between frames,
  // none follows the last, and an empty answer adds no line.
  const Case cases[] = {
      {"short texts", {{"one", "yes"}, {"two", ""}}, 20, {"one", "\xBB yes", "", "two"}},
      {"cut at the last space that fits", {{"aaa bbb ccc", ""}}, 7, {"aaa bbb", "ccc"}},
      {"a word longer than a line", {{"abcdefghij kl", ""}}, 4, {"abcd", "efgh", "ij", "kl"}},
      {"the message's own breaks", {{"one\r\ntwo\rthree\n\nfour", ""}}, 20, {"one", "two", "three", "", "four"}},
      {"a long answer", {{"m", "aa bb"}}, 4, {"m", "\xBB aa", "bb"}},
  };
  for (const Case& c : cases) {
    engine::StepHistory steps;
    for (const auto& [message, answer] : c.steps) {
      steps.Add(Said(message));
      // The answer goes to the step added just before, so the order of these two calls matters.
      steps.AnswerChosen(answer);
    }
    EXPECT_EQ(engine::StoryLines(steps, c.width), c.lines) << c.name;
  }
}

TEST(StorySoFar, ShowsTheLastHundredMessages) {
  engine::StepHistory steps;
  // This adds 101 messages, "0" to "100", one more than the story shows.
  for (int i = 0; i <= 100; ++i) steps.Add(Said(std::to_string(i)));
  const std::vector<std::string> lines = engine::StoryLines(steps, 80);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "1") << "101 frames kept to go back over, the oldest message left out";
  EXPECT_EQ(lines.back(), "100");
}

}  // namespace
