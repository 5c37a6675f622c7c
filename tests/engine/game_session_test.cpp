// The game played through the engine alone: a recording view stands where the
// windows stand, and no form, display or sound device is made.
#include "engine/game_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless_session.h"
#include "platform/errors/error.h"
#include "platform/text/cp1251.h"
#include "temp_folder.h"

namespace {

using engine::HeadlessSession;
using engine::ObjectKind;
using engine::ShowMode;
using testing_support::TempFolder;
using testing_support::W;

// Four frames whose messages name them; frame 1 brings its own music.
struct TestGame {
  // Frame 3 gets pictures but no dialog file, and no frame has a target for its answer, a score
  // action or a sound. Tests write what they need over these files.
  TestGame() {
    Write("Кадры.txt", u8"Кадр 0\r\nКадр 1\r\nКадр 2\r\nКадр 3\r\n");
    Write("Переменные.txt", u8"деньги\r\n");
    for (int i = 0; i < 4; ++i) {
      const std::string frame = "Кадры/Кадр " + std::to_string(i) + "/";
      folder.Write(frame + "фон.jpg", "picture");
      folder.Write(frame + "диалог.jpg", "picture");
      if (i != 3) Write(frame + "диалог.ini", u8"[диалог]\r\nдиалог=Кадр " + Digit(i) + u8"\r\nответ1=Дальше\r\n");
    }
    folder.Write("Кадры/Кадр 1/фон.mp3", "music");
  }
  // Gives a single character, so it is right only for 0 to 9.
  static std::u8string Digit(int i) { return std::u8string(1, static_cast<char8_t>('0' + i)); }
  void Write(const std::string& name, std::u8string_view text) { folder.Write(name, W(text)); }

  // The calls made while starting are dropped, so a test sees only what its own events cause.
  HeadlessSession& Started() {
    headless.Start();
    headless.view.calls.clear();
    return headless;
  }
  engine::GameSession& Session() { return headless.Session(); }
  std::vector<std::string>& Calls() { return headless.view.calls; }
  // The error a presentation ended with, or "".
  std::string Present(ShowMode mode) {
    // The frame is shown directly and not through the headless session's Do, so that the text of
    // the error can be compared. Exceptions of other types pass through and fail the test.
    try {
      Session().ShowFrame(mode);
    } catch (const platform::Error& error) {
      return error.what();
    }
    return "";
  }

  // The folder must be built before the session that takes its path, and outlive it.
  TempFolder folder;
  HeadlessSession headless{folder.path()};
};

// The game is a struct apart from the fixture, so that a test with a table of cases can make a
// fresh one for each case.
class GameSessionTest : public testing::Test, public TestGame {};

// Each call must begin with its expected text; texts laid out are checked
// elsewhere.
void ExpectCalls(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
  // The sizes must match before the loop, which indexes both lists by the same i. The fatal
  // assertion leaves this function only, not the test that called it.
  ASSERT_EQ(calls.size(), expected.size()) << ::testing::PrintToString(calls);
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_TRUE(calls[i].starts_with(expected[i]))
        << "call " << i << " is \"" << calls[i] << "\", expected \"" << expected[i] << "\"";
  }
}

// The part of a presentation that is the same in every mode. Showing the player and hiding the
// menu must stay the last two entries, because callers cut them off when the windows already stand
// that way.
std::vector<std::string> PresentationAfterTheSounds(const std::string& frame) {
  // Every text is emptied, then laid out with its variables' values; each
  // reading of the variable names shows in the debug panel's working list.
  return {"background " + frame + W(u8"\\фон.jpg"),
          "panel " + frame + W(u8"\\диалог.jpg"),
          "panel shown",
          "repaint",
          "stop menu sound 3",
          "text background",
          "working list 1",
          "text background",
          "text message",
          "working list 1",
          "text message",
          "text answer1",
          "working list 1",
          "text answer1",
          "text answer2",
          "working list 1",
          "text answer2",
          "text answer3",
          "working list 1",
          "text answer3",
          "text answer4",
          "working list 1",
          "text answer4",
          "background text colour",
          "window colour",
          "score",
          "score",
          "release objects",
          "create objects 0",
          "show player",
          "hide menu"};
}

TEST_F(GameSessionTest, TheStepsOfAPresentationRunInTheirOrderInEachMode) {
  const std::string frame1 = W(u8"Кадры\\Кадр 1");
  Started();
  Session().SelectFrame(1);
  // Selecting the frame records calls of its own, which are not part of the presentation.
  Calls().clear();
  ASSERT_EQ(Present(ShowMode::smGoto), "");
  // The music is played because frame 1 has a фон.mp3. The sound's path is handed to the view even
  // though the frame has no звук.mp3.
  std::vector<std::string> expected = {"stop menu sound 1",
                                       "stop menu sound 2",
                                       "stop menu sound 3",
                                       "working list 1",
                                       "colours",
                                       "stop frame music",
                                       "play frame music " + frame1 + W(u8"\\фон.mp3"),
                                       "stop frame sound",
                                       "play frame sound " + frame1 + W(u8"\\звук.mp3")};
  for (const std::string& call : PresentationAfterTheSounds(frame1)) expected.push_back(call);
  ExpectCalls(Calls(), expected);

  // A new game starts at the first frame; frame 0 has no music, so the
  // music plays on.
  Calls().clear();
  ASSERT_EQ(Present(ShowMode::smNewGame), "");
  const std::string frame0 = W(u8"Кадры\\Кадр 0");
  // Compared with going to a frame, a new game adds the selection of frame 0 and has no calls for
  // music at all.
  expected = {
      "stop menu sound 1", "stop menu sound 2", "stop menu sound 3", "select 0",
      "working list 1",    "colours",           "stop frame sound",  "play frame sound " + frame0 + W(u8"\\звук.mp3")};
  for (const std::string& call : PresentationAfterTheSounds(frame0)) expected.push_back(call);
  expected.resize(expected.size() - 2);  // the player window is shown and the menu hidden already
  ExpectCalls(Calls(), expected);

  // A resumed game starts the music it had again.
  Calls().clear();
  ASSERT_EQ(Present(ShowMode::smResume), "");
  // Music and sound come from different frames here: the session is at frame 0, but the music it
  // remembers is that of frame 1, which has played since the first presentation. Nothing is
  // selected, since a resumed game stays at its frame.
  expected = {"stop menu sound 1",
              "stop menu sound 2",
              "stop menu sound 3",
              "working list 1",
              "colours",
              "stop frame music",
              "play frame music " + frame1 + W(u8"\\фон.mp3"),
              "stop frame sound",
              "play frame sound " + frame0 + W(u8"\\звук.mp3")};
  for (const std::string& call : PresentationAfterTheSounds(frame0)) expected.push_back(call);
  expected.resize(expected.size() - 2);
  ExpectCalls(Calls(), expected);
}

TEST_F(GameSessionTest, TheScoreChangesExceptWhenResumed) {
  // Score action 0 gives one point each time its step runs, so entering the frame takes the score
  // from 5 to 6.
  Write("Кадры/Кадр 2/диалог.ini", u8"[действия]\r\nочки=0\r\n");
  Started();
  Session().state.score = 5;
  Session().SelectFrame(2);
  ASSERT_EQ(Present(ShowMode::smGoto), "");
  EXPECT_EQ(Session().state.score, 6);
  // Resuming shows the same frame again. If its score step ran, each return to the game would give
  // the point once more.
  ASSERT_EQ(Present(ShowMode::smResume), "");
  EXPECT_EQ(Session().state.score, 6);
  ASSERT_EQ(Present(ShowMode::smNewGame), "");
  EXPECT_EQ(Session().state.score, 0) << "a new game starts from nothing at frame 0, which has no score action";
}

// Pictures that load, but for those whose names end as given.
auto FailingPicture(const std::string& ending, const std::string& error) {
  // Both strings are captured by value, because the function is stored in the view and called
  // after these parameters are gone.
  return [ending, error](const std::vector<platform::HostFile>& files) {
    std::vector<std::exception_ptr> errors;
    errors.reserve(files.size());
    for (const platform::HostFile& file : files) {
      // There must be one entry for each file, in the order of the files; a null entry says that
      // the picture loaded.
      errors.push_back(file.name.ends_with(ending) ? std::make_exception_ptr(platform::Error(error)) : nullptr);
    }
    return errors;
  };
}

// An error ends the presentation at its step: what came before stays in
// effect, nothing after it happens.
TEST_F(GameSessionTest, AnErrorEndsThePresentationAtItsStep) {
  // Each case makes a different step fail. The last recorded call shows how far the presentation
  // came, and the score shows whether its step lies before or after the failure.
  struct Case {
    const char* name;
    std::function<void(TestGame&)> prepare;
    std::string error;
    std::string lastCall;
    int scoreAfter;  // the frame adds one when its score step runs
  };
  const Case cases[] = {
      {"no current frame", [](TestGame&) {}, "List index out of bounds (-1)", "stop menu sound 3", 0},
      {"a variable that cannot be read",
       [](TestGame& test) {
         // The variable holds a proper number and the action's value does not: "1,0" is no
         // integer. The error comes while variables are worked out, before pictures and score, so
         // the score stays 0.
         test.Write("Кадры/Кадр 2/переменные.ini", u8"[деньги]\r\nдействие=2\r\nзначение=1,0\r\n");
         test.Session().state.variables[0] = "5";
         test.Session().SelectFrame(2);
       },
       "'1,0' is not a valid integer value", "working list", 0},
      {"a background that cannot be read",
       [](TestGame& test) {
         // The pictures of the frame are asked for before its score step, so a damaged background
         // leaves the score at 0.
         test.headless.view.loadPictures = FailingPicture(W(u8"фон.jpg"), "damaged picture");
         test.Session().SelectFrame(2);
       },
       "damaged picture", "background", 0},
      {"an object picture that cannot be read",
       [](TestGame& test) {
         // The object's picture is needed only after the score step, so here the point has already
         // been given when the error comes, and it is not taken back.
         test.Write("Кадры/Кадр 2/Глубина объектов.ini", u8"[Глубина объектов]\r\n1=image\r\n");
         test.Write("Кадры/Кадр 2/Графические_объекты.ini", u8"[0]\r\nактив=1\r\n");
         test.folder.Write("Кадры/Кадр 2/Изображение_0.jpg", "picture");
         test.headless.view.loadPictures = FailingPicture(W(u8"Изображение_0.jpg"), "damaged object");
         test.Session().SelectFrame(2);
       },
       "damaged object", "create objects 1", 1},
  };
  for (const Case& c : cases) {
    TestGame test;
    test.Write("Кадры/Кадр 2/диалог.ini", u8"[диалог]\r\nдиалог=Кадр 2\r\n[действия]\r\nочки=0\r\n");
    test.Started();
    // The preparation runs after the start, so the files it writes must be read when the frame is
    // shown and not when the game starts.
    c.prepare(test);
    // Selecting a frame records calls too; without this the last call could be one from before the
    // presentation.
    test.Calls().clear();
    EXPECT_EQ(test.Present(ShowMode::smGoto), c.error) << c.name;
    // This guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(test.Calls().empty()) << c.name;
    EXPECT_TRUE(test.Calls().back().starts_with(c.lastCall)) << c.name << ": " << test.Calls().back();
    EXPECT_EQ(test.Session().state.score, c.scoreAfter) << c.name;
    // The player window is shown near the end, after the objects are made, so none of these
    // failures gets that far.
    EXPECT_FALSE(test.headless.view.playerShown) << c.name;
  }
}

TEST_F(GameSessionTest, EachKindOfEventMovesTheGameOn) {
  // The way through the game is 0 to 3 by the answer, 3 to 1 by the text object, and 1 to 2 by the
  // message. No step leads simply to the next frame but the last, so a target that was ignored
  // would show.
  Write("Кадры/Кадр 0/диалог.ini", u8"[диалог]\r\nдиалог=Кадр 0\r\n[действия]\r\nответ1=3\r\n");
  Write("Кадры/Кадр 3/диалог.ini", u8"[диалог]\r\nдиалог=Кадр 3\r\n");
  // The depth list makes object 0 a label; its text and its target come from section [0] of the
  // text objects' file.
  Write("Кадры/Кадр 3/Глубина объектов.ini", u8"[Глубина объектов]\r\n1=label\r\n");
  Write("Кадры/Кадр 3/Текстовые_объекты.ini", u8"[0]\r\nактив=1\r\nтекст=Назад\r\nдействие=1\r\n");
  HeadlessSession& game = Started();
  ASSERT_TRUE(game.Do([](engine::GameSession& s) { s.NewGame(); }));
  EXPECT_EQ(Session().frames.Index(), 0);

  ASSERT_TRUE(game.Do([](engine::GameSession& s) { s.AnswerClick(0); }));
  EXPECT_EQ(Session().frames.Index(), 3) << "the answer's target";
  EXPECT_NE(std::find(Calls().begin(), Calls().end(),
                      "play dialog click " + folder.path().native() + "/" + W(u8"звуки/нажатие диалога.mp3")),
            Calls().end())
      << "an answer's click sound comes from the game folder";
  // The assertion on the number of objects must come before objects[0] is read.
  ASSERT_EQ(game.view.objects.size(), 1u);
  EXPECT_EQ(game.view.objects[0].look.text, W(u8"Назад"));

  ASSERT_TRUE(game.Do([](engine::GameSession& s) { s.ObjectMouseDown(ObjectKind::Text, 0); }));
  EXPECT_EQ(Session().frames.Index(), 1) << "the object's target";
  // If the target outlived the change of frame, the next event could still follow the old object.
  EXPECT_EQ(Session().record.ObjectTarget, -1) << "the new frame forgets it";

  ASSERT_TRUE(game.Do([](engine::GameSession& s) { s.MessageClick(); }));
  EXPECT_EQ(Session().frames.Index(), 2) << "without a target the message leads to the next frame";
  EXPECT_EQ(game.view.selectedLine, 2) << "the frame list on screen follows";

  // Leaving to the menu keeps the game going, which is why the menu offers to continue it.
  ASSERT_TRUE(game.Do([](engine::GameSession& s) { s.Escape(); }));
  EXPECT_TRUE(game.view.menuShown);
  EXPECT_TRUE(game.view.continueShown);
  EXPECT_FALSE(game.view.playerShown);
}

TEST_F(GameSessionTest, RandomListsDrawFromTheSessionsSeed) {
  // The list belongs to the first answer of frame 0 and has three lines, so each draw must end in
  // frame 1, 2 or 3.
  Write("Кадры/Кадр 0/Рандом_Ответ 1.txt", u8"Кадр 1\r\nКадр 2\r\nКадр 3\r\n");
  // Each walk makes a new session, so nothing but the seed can make two walks alike. New game
  // leads back to frame 0, where the list is, before each of the 30 draws.
  const auto walk = [this](uint32_t seed) {
    HeadlessSession game(folder.path(), seed);
    game.Start();
    std::vector<int> reached;
    for (int i = 0; i < 30; ++i) {
      game.Do([](engine::GameSession& s) { s.NewGame(); });
      game.Do([](engine::GameSession& s) { s.AnswerClick(0); });
      reached.push_back(game.Session().frames.Index());
    }
    return reached;
  };
  const std::vector<int> first = walk(7);
  EXPECT_EQ(walk(7), first) << "the same seed, the same game";
  // Frame 0 would mean that the answer led nowhere.
  for (int frame : first) EXPECT_TRUE(frame >= 1 && frame <= 3) << frame;
}

TEST_F(GameSessionTest, ASaveComesBackInAnotherSession) {
  // Entering frame 2 leaves the variable at 40, a value the second session can only have from the
  // save, because it never enters the frame by playing.
  Write("Кадры/Кадр 2/переменные.ini", u8"[деньги]\r\nдействие=6\r\nзначение=40\r\n");
  HeadlessSession& game = Started();
  game.Do([](engine::GameSession& s) { s.NewGame(); });
  // The way goes through frame 1 to start its music and ends in frame 2, which has none of its
  // own. The save must therefore hold the path of the music as well as the frame.
  game.Do([](engine::GameSession& s) {
    s.SelectFrame(1);
    s.ShowFrame(ShowMode::smGoto);
    s.SelectFrame(2);
    s.ShowFrame(ShowMode::smGoto);
    s.state.score = 4;
    s.Escape();
  });
  ASSERT_TRUE(game.Do([](engine::GameSession& s) { s.Save(); }));
  EXPECT_EQ(game.messages, (std::vector<std::string>{W(u8"Игра успешно сохранена!")}));

  // The second session shares only the folder with the first, so what it shows after loading comes
  // from the file that was saved there.
  HeadlessSession again(folder.path());
  again.Start();
  ASSERT_TRUE(again.Do([](engine::GameSession& s) { s.Load(); }));
  EXPECT_EQ(again.Session().frames.Index(), 2);
  EXPECT_EQ(again.Session().state.score, 4);
  EXPECT_EQ(again.Session().state.variables[0], "40");
  // The music is that of frame 1 although the loaded game stands at frame 2.
  EXPECT_EQ(again.Session().state.musicPath, W(u8"Кадры\\Кадр 1\\фон.mp3"));
  EXPECT_NE(
      std::find(again.view.calls.begin(), again.view.calls.end(), "play frame music " + W(u8"Кадры\\Кадр 1\\фон.mp3")),
      again.view.calls.end());
  EXPECT_TRUE(again.view.playerShown);
}

// A save cut short within a line, or ending in the zeros a crash leaves, is
// refused with a message, and nothing of it is taken: the menu stays as it
// was. A save cut at a line end reads as one that lacks the keys after it,
// as the games' platform reads it.
TEST_F(GameSessionTest, ASaveCutShortIsNeverLoadedHalf) {
  HeadlessSession& game = Started();
  game.Do([](engine::GameSession& s) { s.NewGame(); });
  game.Do([](engine::GameSession& s) {
    s.SelectFrame(2);
    s.state.score = 4;
  });
  ASSERT_TRUE(game.Do([](engine::GameSession& s) { s.Save(); }));
  const std::string whole = testing_support::ReadAll(folder.path() / "игра.ini");
  // The position is that of the line break before the last key, so the cuts below can be counted
  // from it: 2 more bytes keep the line break, 4 more keep "10" as well.
  const size_t lastKey = whole.rfind(W(u8"\r\n100="));
  ASSERT_NE(lastKey, std::string::npos) << whole;
  // The folder's path is UTF-8, while the session's messages are CP1251.
  const std::string saveName = platform::Utf8ToCp1251((folder.path() / "игра.ini").string());
  struct Case {
    const char* name;
    std::string save;
    bool refused;
  };
  // Letters are one byte each in CP1251, so the first cut leaves two letters of the score's key.
  // The search for a bracket starts at 1 to pass over the first section's header, and the cut
  // leaves the second one unclosed. The zeros replace the second half of the file and keep its
  // length, give or take a byte.
  const Case cases[] = {
      {"within the score", whole.substr(0, whole.find(W(u8"репа")) + 2), true},
      {"within a section's header", whole.substr(0, whole.find('[', 1) + 3), true},
      {"within the last value", whole.substr(0, lastKey + 4), true},
      {"zeros in place of its end", whole.substr(0, whole.size() / 2) + std::string(whole.size() / 2, '\0'), true},
      {"at a line end", whole.substr(0, lastKey + 2), false},
      {"whole", whole, false},
  };
  for (const Case& c : cases) {
    // Each case overwrites the save and loads it in a new session, so nothing remains from the
    // case before.
    folder.Write("игра.ini", c.save);
    HeadlessSession again(folder.path());
    again.Start();
    // A refused save is no failed event: Do still succeeds, and the refusal is found among the
    // messages.
    ASSERT_TRUE(again.Do([](engine::GameSession& s) { s.Load(); }));
    const std::vector<std::string> refusal = {W(u8"Сохранённая игра в файле ") + saveName +
                                              W(u8" неполна. Игра не загружена.")};
    EXPECT_EQ(again.messages, c.refused ? refusal : std::vector<std::string>{}) << c.name;
    // The player window appears only if the save was taken, so a refused one leaves the player at
    // the menu.
    EXPECT_EQ(again.view.playerShown, !c.refused) << c.name;
  }
}

TEST_F(GameSessionTest, TheFrameListIsRefusedAsTheListBoxRefusedIt) {
  Started();
  // The list has frames 0 to 3, so 4 is the first index past its end. Frame 1 is selected anew
  // each time to show that a refused index leaves the selection alone and does not clear it.
  for (int index : {-2, 4, 1000}) {
    Session().SelectFrame(1);
    Session().SelectFrame(index);
    EXPECT_EQ(Session().frames.Index(), 1) << index;
  }
  // -1 is the one index outside the list that is accepted, and it means that no frame is selected.
  Session().SelectFrame(-1);
  EXPECT_EQ(Session().frames.Index(), -1);
}

}  // namespace
