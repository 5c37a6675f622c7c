/*
 * Plays the game through its windows: presses, pointer moves and keys go to the player form and
 * the menu form, and the tests read the frame index, captions, visible windows, messages and
 * logged sounds. The fixture starts the game and puts a scripted draw in place of the random one;
 * a test then writes its frames' files and calls NewGame, which presents frame 0 and empties the
 * audio log. A frame's files must be written before it is presented or, for a random list, before
 * the click that draws from it. The last tests cover the debug lists and the layout of the menu.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"
#include "platform/errors/error.h"
#include "platform/text/cp1251.h"

namespace {

using engine::ShowMode;
using testing_support::GameTest;
using testing_support::W;

// A game of five frames whose texts name them, started and showing frame 0.
class TransitionsTest : public GameTest {
 protected:
  // Leaves the menu in front: no frame is presented until a test starts a new game.
  void SetUp() override {
    // Кадр 1 stands at indexes 1 and 4, so five frames share four folders. Tests use this to tell
    // which of two equal names is found, and to give the last frame files of its own choosing.
    WriteText("Кадры.txt", u8"Кадр 0\r\nКадр 1\r\nКадр 2\r\nКадр 3\r\nКадр 1\r\n");
    for (int i = 0; i < 4; ++i) {
      const std::string name = "Кадр " + std::to_string(i);
      if (!std::filesystem::exists(folder_.path() / "Кадры" / name / "диалог.ini")) {
        WriteText("Кадры/" + name + "/диалог.ini", u8"[диалог]\r\nдиалог=" + std::u8string(name.begin(), name.end()));
      }
      AddFrame(name);
    }
    Start();
    Session().draw = [this](int count) {
      lastCount_ = count;
      return std::min(drawn_, count - 1);
    };
  }
  int Index() { return Session().frames.Index(); }
  // Sends the press and release to the form, one pixel inside the control's corner, so the form
  // itself finds what lies under the pointer. The control must be on a form.
  void Click(platform::Control& control) {
    const SDL_Point at = control.FormPosition();
    platform::Form& form = *platform::FormOf(control);
    form.MouseDown(at.x + 1, at.y + 1, platform::MouseButton::Left);
    form.MouseUp(at.x + 1, at.y + 1, platform::MouseButton::Left);
  }
  bool PlayedClick() {
    for (const std::string& call : audio_.calls) {
      if (call.find("нажатие диалога") != std::string::npos) return true;
    }
    return false;
  }
  void NewGame() {
    // In a helper, ASSERT leaves just the helper. The log is emptied so that later checks see only
    // the sounds made after the first frame.
    ASSERT_EQ(ShowFrame(ShowMode::smNewGame), "");
    audio_.calls.clear();
  }
  int drawn_ = 0;
  // Stays 0 until a draw takes place, which is how a test shows that no random list was used.
  int lastCount_ = 0;
};

TEST_F(TransitionsTest, AnAnswerWithATargetGoesThereWithTheClickSound) {
  // Target 3 and a random list naming Кадр 2 compete here; arriving at 3 shows that the target
  // wins.
  WriteText("Кадры/Кадр 0/диалог.ini", u8"[диалог]\r\nответ3=Туда\r\n[действия]\r\nответ3=3\r\n");
  WriteText("Кадры/Кадр 0/Рандом_Ответ 3.txt", u8"Кадр 2");
  NewGame();
  Click(Form1().Label13);
  EXPECT_EQ(Index(), 3);
  EXPECT_EQ(Form1().Label1.Caption(), W(u8"Кадр 3"));
  EXPECT_EQ(audio_.calls[1], "create " + folder_.path().native() + "/звуки/нажатие диалога.mp3")
      << "the click, from the game folder, before the new frame";
  EXPECT_EQ(lastCount_, 0) << "the random list is not read";
}

TEST_F(TransitionsTest, AnAnswerWithoutTargetDrawsFromItsRandomList) {
  WriteText("Кадры/Кадр 0/диалог.ini", u8"[диалог]\r\nответ1=Куда-нибудь\r\n");
  WriteText("Кадры/Кадр 0/Рандом_Ответ 1.txt", u8"Кадр 3\r\n\tКадр\t 1\r\nНет такого\r\n");
  NewGame();
  drawn_ = 1;
  Click(Form1().Label11);
  EXPECT_EQ(lastCount_, 3);
  EXPECT_EQ(Index(), 4) << "tabs aside, the last frame of that name";
  drawn_ = 2;
  // Frame 4 uses the folder of Кадр 1, so this list belongs to the frame now showing. drawn_ is 2,
  // but the draw is held to the list's one line.
  WriteText("Кадры/Кадр 1/Рандом_Ответ 1.txt", u8"Нет такого");
  Click(Form1().Label11);
  EXPECT_EQ(Index(), 4) << "no such frame: the same frame again";
}

TEST_F(TransitionsTest, AnAnswerWithNeitherDoesNothing) {
  NewGame();
  Click(Form1().Label12);
  EXPECT_EQ(Index(), 0);
  EXPECT_TRUE(audio_.calls.empty());
}

TEST_F(TransitionsTest, AnEmptyRandomListIsAnErrorAndNothingElse) {
  // A list file that is there but empty differs from a missing one: the missing list makes the
  // click do nothing, the empty one raises an error.
  WriteText("Кадры/Кадр 0/Рандом_Ответ 4.txt", u8"");
  NewGame();
  try {
    // The handler is called directly, so the error arrives here and its text can be compared.
    Form1().Label14Click();
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& error) {
    EXPECT_STREQ(error.what(), "List index out of bounds (0)");
  }
  EXPECT_EQ(Index(), 0);
  EXPECT_FALSE(PlayedClick());
}

TEST_F(TransitionsTest, TheMessageGoesToTheNextFrameUntilTheLast) {
  NewGame();
  for (int expected = 1; expected <= 4; ++expected) {
    Click(Form1().Label1);
    EXPECT_EQ(Index(), expected);
  }
  audio_.calls.clear();
  // At the last frame there is nowhere to go: the index stays, and a message is shown instead of a
  // sound being played.
  Click(Form1().Image2);  // anywhere on the panel
  EXPECT_EQ(Index(), 4);
  EXPECT_EQ(messages_, (std::vector<std::string>{"Кадры закончились, нажмите ESC!"}));
  EXPECT_TRUE(audio_.calls.empty()) << "no click sound";
}

TEST_F(TransitionsTest, AMessageWithARandomListDrawsEvenAtTheLastFrame) {
  // This folder is also frame 4's, so the list applies at the end of the game, where a plain
  // message would bring up the closing notice.
  WriteText("Кадры/Кадр 1/Рандом_Диалог.txt", u8"Кадр 2");
  NewGame();
  Session().SelectFrame(4);
  ASSERT_EQ(ShowFrame(ShowMode::smGoto), "");
  Click(Form1().Label1);
  EXPECT_EQ(Index(), 2);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(TransitionsTest, EscapeHandsTheGameToTheMenuAndContinueBringsItBack) {
  WriteText("Переменные.txt", u8"n");
  // действие=2 adds 1 at each presentation: 1 on arriving at the frame, and 2 when Escape in the
  // menu resumes it.
  WriteText("Кадры/Кадр 2/переменные.ini", u8"[n]\r\nзначение=1\r\nдействие=2\r\n");
  NewGame();
  EXPECT_FALSE(Form2().Label6.Visible());
  Session().SelectFrame(2);
  ASSERT_EQ(ShowFrame(ShowMode::smGoto), "");
  Form1().KeyDown(platform::kKeyEscape, true);  // Shift held: the same
  EXPECT_TRUE(Form2().IsShown());
  EXPECT_FALSE(Form1().IsShown());
  EXPECT_TRUE(Form2().Label6.Visible());
  EXPECT_TRUE(Form2().Image6.Visible());
  Form2().KeyDown(platform::kKeyEscape, false);
  EXPECT_TRUE(Form1().IsShown());
  EXPECT_EQ(Index(), 2);
  EXPECT_EQ(State().variables[0], "2") << "the frame's actions ran again";
}

TEST_F(TransitionsTest, EscapeInTheMenuBeforeAGameDoesNothing) {
  Form2().KeyDown(platform::kKeyEscape, false);
  EXPECT_TRUE(Form2().IsShown());
  EXPECT_FALSE(Form1().IsShown());
}

TEST_F(TransitionsTest, ThePointerLightsAnswersUp) {
  WriteText("Кадры/Кадр 0/диалог.ini",
            u8"[цвет]\r\nтекст=255\r\nвыделение=65280\r\n[диалог]\r\nответ1=Один\r\nответ2=Два\r\n");
  NewGame();
  const auto at = [](platform::Control& c) { return c.FormPosition(); };
  Form1().MouseMove(at(Form1().Label11).x + 1, at(Form1().Label11).y + 1);
  EXPECT_EQ(Form1().Label11.GetFont().colour, 65280);
  // Moving to the second answer must also give the first one its text colour back, not just light
  // up the new one.
  Form1().MouseMove(at(Form1().Label12).x + 1, at(Form1().Label12).y + 1);
  EXPECT_EQ(Form1().Label11.GetFont().colour, 255);
  EXPECT_EQ(Form1().Label12.GetFont().colour, 65280);
  EXPECT_EQ(audio_.calls.back(), "create звуки\\выбор диалога.mp3") << "from the working directory";
}

TEST_F(TransitionsTest, NewGameAndExitFromTheMenu) {
  // Planted before the game starts, so that the empty value below can come only from the reset.
  State().variables[3] = "old";
  Click(Form2().Label1);
  EXPECT_TRUE(Form1().IsShown());
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(State().variables[3], "") << "a new game empties the variables";
  Form1().KeyDown(platform::kKeyEscape, false);
  Click(Form2().Label4);
  EXPECT_FALSE(Form2().IsShown());
}

TEST_F(TransitionsTest, DebugSelectionPresentsTheFrameWithoutAClick) {
  NewGame();
  Form1().Panel1.SetVisible(true);
  // The row's rectangle is relative to its list, so the list's own place on the form is added; 2
  // pixels more land inside row 3.
  Form1().MouseDown(5, Form1().ep.FormPosition().y + Form1().ep.ItemRect(3).y + 2, platform::MouseButton::Left);
  EXPECT_EQ(Index(), 3);
  EXPECT_EQ(Form1().Label1.Caption(), W(u8"Кадр 3"));
  EXPECT_FALSE(PlayedClick());
}

TEST_F(TransitionsTest, InDebugModeAPressOnTheFrameShownPresentsItAgain) {
  NewGame();
  Form1().Panel1.SetVisible(true);
  const int y = Form1().ep.FormPosition().y + Form1().ep.ItemRect(3).y + 2;
  Form1().MouseDown(5, y, platform::MouseButton::Left);
  Form1().MouseDown(5, y, platform::MouseButton::Left);
  // The last argument marks the second press of a double-click.
  Form1().MouseDown(5, y, platform::MouseButton::Left, true);
  // Each presentation asks for the frame's sound even if the file is missing, so counting these
  // calls counts presentations.
  const std::string frameSound = "create " + W(u8"Кадры\\Кадр 3\\звук.mp3");
  EXPECT_EQ(std::count_if(audio_.calls.begin(), audio_.calls.end(),
                          [&](const std::string& call) { return call.ends_with(platform::Cp1251ToUtf8(frameSound)); }),
            2)
      << "presented twice: the press and the press again, not the double-click";
  EXPECT_EQ(Index(), 3);
}

// The second press of a double-click is no click: an impatient player moves
// on by one frame, not two.
TEST_F(TransitionsTest, ADoubleClickMakesOneTransition) {
  // Frame i's answer 1 leads to frame i + 1, so a second transition would show as index 2. Adding
  // i to the character '1' works because the targets stay single digits.
  for (int i = 0; i < 4; ++i) {
    WriteText("Кадры/Кадр " + std::to_string(i) + "/диалог.ini",
              u8"[диалог]\r\nдиалог=Дальше\r\nответ1=Дальше\r\n[действия]\r\nответ1=" +
                  std::u8string(1, static_cast<char8_t>('1' + i)) + u8"\r\n");
  }
  for (platform::Control* control :
       std::initializer_list<platform::Control*>{&Form1().Label11, &Form1().Label1, &Form1().Image2}) {
    // A new game for each control puts the index back to 0, and the position is read after it,
    // once the frame is laid out.
    NewGame();
    const SDL_Point at = control->FormPosition();
    Form1().MouseDown(at.x + 1, at.y + 1, platform::MouseButton::Left);
    Form1().MouseUp(at.x + 1, at.y + 1, platform::MouseButton::Left);
    Form1().MouseDown(at.x + 1, at.y + 1, platform::MouseButton::Left, true);
    Form1().MouseUp(at.x + 1, at.y + 1, platform::MouseButton::Left);
    EXPECT_EQ(Index(), 1) << "pressed at " << at.x << "," << at.y;
  }
}

// A window manager's close never leaves the program running without a
// window: on the player window it is Escape, on the menu Exit.
TEST_F(TransitionsTest, TheWindowManagersCloseIsEscapeOnThePlayerAndExitOnTheMenu) {
  NewGame();
  Form1().CloseRequested();
  EXPECT_FALSE(Form1().IsShown());
  EXPECT_TRUE(Form2().IsShown());
  EXPECT_TRUE(Form2().Label6.Visible()) << "with Continue, as Escape shows it";
  // Drops the sounds of the game so far, so that the calls checked below come from closing the
  // menu.
  audio_.calls.clear();
  Form2().CloseRequested();
  EXPECT_FALSE(Form2().IsShown());
  ASSERT_FALSE(audio_.calls.empty());
  EXPECT_NE(audio_.calls[1].find("нажатие меню"), std::string::npos) << "Exit's own click";
}

TEST_F(TransitionsTest, InDebugModeTheListsHoldTheKeysUntilTheBackgroundIsPressed) {
  NewGame();
  Form1().Panel1.SetVisible(true);
  // With no control focused, activating the form in debug mode gives the focus to a list, which
  // then takes the keys.
  Form1().SetFocus(nullptr);
  Form1().Activated();
  EXPECT_EQ(Form1().Focused(), &Form1().r);
  Form1().KeyDown(platform::kKeyEscape, false);
  EXPECT_TRUE(Form1().IsShown()) << "Escape does nothing while a list has the focus";
  // A press on the bare background takes the focus off the list, and Escape reaches the game
  // again.
  Form1().MouseDown(400, 300, platform::MouseButton::Left);
  Form1().KeyDown(platform::kKeyEscape, false);
  EXPECT_FALSE(Form1().IsShown());
  EXPECT_TRUE(Form2().IsShown());
}

// Does not use TransitionsTest, whose SetUp starts the game: the menu picture has to be on disk
// before Start.
class MenuTest : public GameTest {};

TEST_F(MenuTest, ButtonsAreCentredAndTheirClickAreasTakeTheirPictures) {
  WriteText("Кадры.txt", u8"a");
  WritePicture("меню/выход.jpg", 200, 40, 0xFF0000);
  Start();
  // A button 177 wide in a window of 800 would begin at 311.5, which is rounded up to 312. The
  // 200-pixel picture written above begins at exactly 300, and its label takes over the size
  // 200x40.
  EXPECT_EQ(Form2().Image2.Left(), 312);
  EXPECT_EQ(Form2().Label1.Left(), 312);
  EXPECT_EQ(Form2().Label1.Width(), 177);
  EXPECT_EQ(Form2().Image4.Left(), 300);
  EXPECT_EQ(Form2().Label4.Left(), 300);
  EXPECT_EQ(Form2().Label4.Width(), 200);
  EXPECT_EQ(Form2().Label4.Height(), 40);
  EXPECT_EQ(Form2().Label4.Top(), 544);
}

}  // namespace
