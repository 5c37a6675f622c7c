// A snapshot taken before a step, restored after more play, puts the session
// back so exactly that the same step then gives the same state again.
#include "engine/explore/session_snapshot.h"

#include <gtest/gtest.h>

#include "engine/headless_session.h"
#include "temp_folder.h"

namespace {

using engine::GameSession;
using engine::SessionSnapshot;
using testing_support::TempFolder;
using testing_support::W;

// Two frames: the first counts its visits and takes a point, the second
// brings its own music, doubles the count and gives a point.
class SessionSnapshotTest : public testing::Test {
 protected:
  // The game's files must be on disk before Start. New game is played here too, so the test body
  // begins in the first frame with a count of 1 and a score of -1.
  SessionSnapshotTest() {
    Write("Кадры.txt", u8"Первый\r\nВторой\r\n");
    Write("Переменные.txt", u8"счёт\r\n");
    for (const char* frame : {"Первый", "Второй"}) {
      folder_.Write(std::string("Кадры/") + frame + "/фон.jpg", "picture");
      folder_.Write(std::string("Кадры/") + frame + "/диалог.jpg", "picture");
    }
    folder_.Write("Кадры/Первый/фон.mp3", "first music");
    folder_.Write("Кадры/Второй/фон.mp3", "second music");
    Write("Кадры/Первый/переменные.ini", u8"[счёт]\r\nдействие=2\r\nзначение=1\r\n");
    Write("Кадры/Первый/диалог.ini", u8"[диалог]\r\nответ1=Вперёд ?счёт?\r\n[действия]\r\nответ1=1\r\nочки=2\r\n");
    Write("Кадры/Второй/переменные.ini", u8"[счёт]\r\nдействие=4\r\nзначение=2\r\n");
    Write("Кадры/Второй/диалог.ini", u8"[диалог]\r\nответ1=Назад\r\n[действия]\r\nответ1=0\r\nочки=0\r\n");
    game_.Start();
    Do([](GameSession& s) { s.NewGame(); });
  }
  void Write(const std::string& name, std::u8string_view text) { folder_.Write(name, W(text)); }
  // The fatal assertion needs a function that returns void, so the constructor can only use it
  // through here. A failure ends this call alone; the caller goes on.
  void Do(const std::function<void(GameSession&)>& event) { ASSERT_TRUE(game_.Do(event)); }
  GameSession& Session() { return game_.Session(); }

  // The folder is declared before the session, which is built from its path and is destroyed
  // first.
  TempFolder folder_;
  engine::HeadlessSession game_{folder_.path()};
};

TEST_F(SessionSnapshotTest, RestoringPutsBackVariablesScoreFrameAndMusic) {
  // The count goes from 1 to 1 * 2 = 2 and then 2 + 1 = 3, the score from -1 to 0 and back to -1,
  // so the snapshot is taken on the second visit to the first frame.
  Do([](GameSession& s) { s.AnswerClick(0); });
  Do([](GameSession& s) { s.AnswerClick(0); });
  const SessionSnapshot before = engine::TakeSnapshot(Session());
  ASSERT_EQ(Session().frames.Index(), 0);
  ASSERT_EQ(Session().variables.GetVariable(0), "3");
  ASSERT_EQ(Session().state.score, -1);

  Do([](GameSession& s) { s.AnswerClick(0); });
  const SessionSnapshot after = engine::TakeSnapshot(Session());
  ASSERT_NE(after.state.musicPath, before.state.musicPath);
  // Two more steps take the count from 6 to 7 and then to 14 and end in the second frame, so
  // frame, count, score and music all differ from the snapshot when it is put back.
  Do([](GameSession& s) { s.AnswerClick(0); });
  Do([](GameSession& s) { s.AnswerClick(0); });

  engine::RestoreSnapshot(Session(), before);
  EXPECT_EQ(Session().frames.Index(), 0);
  EXPECT_EQ(Session().variables.GetVariable(0), "3");
  EXPECT_EQ(Session().state.score, -1);
  EXPECT_EQ(Session().state.musicPath, before.state.musicPath);
  // The answer's text was laid out with the count in it, so it must come back as it was shown, not
  // only the variable behind it.
  EXPECT_EQ(Session().record.AnswerText[0], W(u8"Вперёд 3"));
  EXPECT_EQ(engine::TakeSnapshot(Session()), before);

  Do([](GameSession& s) { s.AnswerClick(0); });
  EXPECT_EQ(engine::TakeSnapshot(Session()), after) << "the same step from the same state";
}

}  // namespace
