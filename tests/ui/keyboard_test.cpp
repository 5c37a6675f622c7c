// Playing without the mouse: the keys of the menu and the player window,
// going back by key and by wheel, the story so far and the line of help.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game_fixture.h"
#include "platform/controls/control.h"

namespace {

using engine::ShowMode;
using testing_support::GameTest;
using testing_support::W;

// The colours that Frame 0's file sets in decimal: 255 is 0x0000FF and 65280 is 0x00FF00. The
// constants and the file must change together, or the highlight checks compare against colours
// that no label has.
constexpr platform::Colour kText = 0x0000FF;
constexpr platform::Colour kHighlight = 0x00FF00;

// Frame 0 has answers 1, 2 and 4 (3 is empty), to frames 1, 2 and 3; the
// others lead on by their message. Each message names its frame.
class KeyboardTest : public GameTest {
 protected:
  // Only files are written here. Starting is left to the tests, as some replace a frame's file
  // first and one chooses the program's name.
  void SetUp() override {
    WriteText("Кадры.txt", u8"Кадр 0\r\nКадр 1\r\nКадр 2\r\nКадр 3\r\n");
    AddFrame("Кадр 0",
             u8"[диалог]\r\nдиалог=Кадр 0\r\nответ1=Один\r\nответ2=Два\r\nответ4=Четыре\r\n"
             u8"[действия]\r\nответ1=1\r\nответ2=2\r\nответ4=3\r\n"
             u8"[цвет]\r\nтекст=255\r\nвыделение=65280\r\n");
    for (int i = 1; i < 4; ++i) {
      const std::string name = "Кадр " + std::to_string(i);
      // The name is UTF-8 already, so its bytes are copied into the u8string one by one, with no
      // conversion.
      AddFrame(name, u8"[диалог]\r\nдиалог=" + std::u8string(name.begin(), name.end()) + u8"\r\n");
    }
  }
  // Makes a new player each time, so a test can call it in a loop and begin at Frame 0 again. The
  // calls of the start are dropped, so that Played hears only what the test's own keys cause. A
  // failed ASSERT here leaves this helper, not the test that called it.
  void NewGame() {
    Start();
    ASSERT_EQ(ShowFrame(ShowMode::smNewGame), "");
    audio_.calls.clear();
  }
  int Index() { return Session().frames.Index(); }
  void Key(int key, bool shift = false) { Form1().KeyDown(key, shift); }
  // A sound's file name stands only in its "create" entry, since "play", "stop" and "forget" carry
  // the stream's number. A match therefore means that the file was asked for since calls was last
  // cleared.
  bool Played(const std::string& part) {
    return std::any_of(audio_.calls.begin(), audio_.calls.end(),
                       [&](const std::string& call) { return call.find(part) != std::string::npos; });
  }
  platform::Colour ColourOf(const platform::Label& label) { return label.GetFont().colour; }
  // The wheel with the pointer `right` pixels into the control.
  void Wheel(platform::Control& over, int steps, int right = 2) {
    // MouseWheel takes no position, so the pointer is first moved over the control. FormPosition
    // gives the control's corner in the form's coordinates, and the offsets bring the pointer
    // inside it.
    const SDL_Point at = over.FormPosition();
    Form1().MouseMove(at.x + right, at.y + 2);
    Form1().MouseWheel(steps);
  }
};

TEST_F(KeyboardTest, DigitsChooseTheAnswersThatAClickCouldChoose) {
  struct Case {
    int key;
    int frameAfter;
  };
  // The digit is the answer's number and not the frame's: '4' leads to Frame 3 because the file
  // says ответ4=3. '3' is an empty answer and '5' is no answer at all, so both stay at Frame 0.
  const Case cases[] = {{'1', 1}, {'2', 2}, {'3', 0}, {'4', 3}, {'5', 0}};
  for (const Case& c : cases) {
    NewGame();
    Key(c.key);
    EXPECT_EQ(Index(), c.frameAfter) << static_cast<char>(c.key);
  }
  // A new game is needed because the loop's last player has had its key; with the panel hidden,
  // '1' must now fail where it worked before.
  NewGame();
  Form1().SetDialoguePanelVisible(false);
  Key('1');
  EXPECT_EQ(Index(), 0) << "the answers lie on the hidden panel";
  Key(platform::kKeySpace);
  EXPECT_EQ(Index(), 0) << "and so does the message";
}

TEST_F(KeyboardTest, SpaceAndReturnPressTheMessage) {
  NewGame();
  // Frame 1 has no answers and names no next frame, so each press of its message and the following
  // one goes a line down the list: 1, 2, 3.
  Key('1');
  ASSERT_EQ(Index(), 1);
  Key(platform::kKeySpace);
  EXPECT_EQ(Index(), 2);
  EXPECT_TRUE(Played("нажатие диалога")) << "with the click sound";
  Key(platform::kKeyReturn);
  EXPECT_EQ(Index(), 3);
}

TEST_F(KeyboardTest, ArrowsAndTabHighlightTheAnswersAndReturnChoosesIt) {
  NewGame();
  const std::array<platform::Label*, 4> answers = {&Form1().Label11, &Form1().Label12, &Form1().Label13,
                                                   &Form1().Label14};
  // Collects the numbers of all the highlighted answers, so two at once would give "12" and fail.
  // A result of one digit thus proves that the earlier highlight was taken away, not only that a
  // new one was set.
  const auto highlighted = [&] {
    std::string which;
    for (size_t i = 0; i < answers.size(); ++i) {
      if (ColourOf(*answers[i]) == kHighlight) which += std::to_string(i + 1);
    }
    return which;
  };
  EXPECT_EQ(highlighted(), "");
  struct Step {
    int key;
    bool shift;
    std::string highlighted;
  };
  // The answers form a ring of 1, 2 and 4. Down goes 1, 2, 4 and round to 1; Up from 1 goes back
  // round to 4; Shift+Tab steps back to 2 and Tab on to 4. Each step starts where the one before
  // it ended, so the order of the rows matters.
  const Step steps[] = {{platform::kKeyDown, false, "1"}, {platform::kKeyDown, false, "2"},
                        {platform::kKeyDown, false, "4"},  // the empty answer 3 is passed over
                        {platform::kKeyDown, false, "1"}, {platform::kKeyUp, false, "4"},
                        {platform::kKeyTab, true, "2"},   {platform::kKeyTab, false, "4"}};
  for (const Step& step : steps) {
    // Cleared for each step, or the first step's hover sound would satisfy the check for all the
    // later ones.
    audio_.calls.clear();
    Key(step.key, step.shift);
    EXPECT_EQ(highlighted(), step.highlighted) << step.key;
    EXPECT_TRUE(Played("выбор диалога")) << "the hover sound, as under the pointer";
    EXPECT_EQ(ColourOf(Form1().Label13), kText);
  }
  Key(platform::kKeyReturn);
  EXPECT_EQ(Index(), 3) << "answer 4 chosen";
  EXPECT_EQ(highlighted(), "") << "a new frame starts with no highlight";
}

TEST_F(KeyboardTest, BackspacePageUpAndTheWheelOverThePictureGoBack) {
  Start();
  // Debug mode shows the frame list, whose wheel is its own.
  player_.reset();
  // The same game under another program name, which is what Start takes the debug mode from; no
  // file of that name has to be written.
  Start("Кадры Отладка.exe");
  ASSERT_EQ(ShowFrame(ShowMode::smNewGame), "");
  // The answer leads to Frame 1 and the two presses of the message to 2 and 3, so there are three
  // frames to go back through: the two keys take one each, and the wheel the last.
  Key('1');
  Key(platform::kKeySpace);
  Key(platform::kKeySpace);
  ASSERT_EQ(Index(), 3);
  Key(platform::kKeyBack);
  EXPECT_EQ(Index(), 2);
  Key(platform::kKeyPageUp);
  EXPECT_EQ(Index(), 1);
  Wheel(Form1().ep, 1);
  EXPECT_EQ(Index(), 1) << "the wheel over the frame list scrolls the list";
  Wheel(Form1().fon, -1);
  EXPECT_EQ(Index(), 1) << "turned down, the wheel does nothing";
  Wheel(Form1().Label1, 1, 300);  // beyond the debug panel on its left
  EXPECT_EQ(Index(), 0) << "over the message, which lies on the picture";
  Key(platform::kKeyBack);
  EXPECT_EQ(Index(), 0) << "nothing before the first frame";
  EXPECT_TRUE(Form1().IsShown());
}

TEST_F(KeyboardTest, HShowsTheStorySoFarOverTheFrame) {
  WriteText("Переменные.txt", u8"n\r\n");
  // Passing through Frame 1 leaves n at 7, which Frame 2's message shows in place of ?n?. The
  // story must keep the text as it was shown, with the value and not the name. The single
  // ampersand of the file stands doubled in the label's caption.
  WriteText("Кадры/Кадр 1/переменные.ini", u8"[n]\r\nзначение=7\r\nдействие=6\r\n");
  WriteText("Кадры/Кадр 2/диалог.ini", u8"[диалог]\r\nдиалог=Вышло ?n? & ещё\r\n");
  NewGame();
  Key('1');
  Key(platform::kKeySpace);
  Key('H');
  const platform::Label& text = Form1().Text();
  ASSERT_TRUE(Form1().StoryShown());
  EXPECT_EQ(text.Caption(), W(u8"Кадр 0\r\n» Один\r\n\r\nКадр 1\r\n\r\nВышло 7 && ещё"))
      << "as shown, answers after », an ampersand as written";

  // Keys are the story's while it shows: Escape closes it and stays here.
  Key(platform::kKeySpace);
  EXPECT_EQ(Index(), 2);
  Key(platform::kKeyEscape);
  EXPECT_FALSE(Form1().StoryShown());
  EXPECT_TRUE(Form1().IsShown());
  // The first H opens the story and the second closes it, so the key works as a switch.
  Key('H');
  Key('H');
  EXPECT_FALSE(Form1().StoryShown());
  Key('H');
  const SDL_Point at = Form1().fon.FormPosition();
  // Both halves of the click are sent, so that the check of the frame below covers the release as
  // well as the press: neither may reach the message under the story.
  Form1().MouseDown(at.x + 400, at.y + 300, platform::MouseButton::Left);
  Form1().MouseUp(at.x + 400, at.y + 300, platform::MouseButton::Left);
  EXPECT_FALSE(Form1().StoryShown()) << "a click closes it";
  EXPECT_EQ(Index(), 2) << "and goes no further";
}

TEST_F(KeyboardTest, TheStoryScrollsByKeyAndWheel) {
  // Frame 3's message now names Frame 0 as the next, which closes the list into a ring. The
  // presses below can then go on adding to the story until it is longer than the window.
  WriteText("Кадры/Кадр 3/диалог.ini", u8"[диалог]\r\nдиалог=Кадр 3\r\n[действия]\r\nдиалог=0\r\n");
  NewGame();
  for (int i = 0; i < 60; ++i) Key(platform::kKeySpace);  // 0, 1, 2, 3 and round: plenty of lines
  Key('H');
  const size_t end = Form1().StoryFirstLine();
  ASSERT_GT(end, 0u) << "shown from its end";
  EXPECT_NE(Form1().Text().Caption().find(W(u8"Кадр ")), std::string::npos);
  Key(platform::kKeyUp);
  EXPECT_EQ(Form1().StoryFirstLine(), end - 1);
  // The first Down makes up for the Up before it and reaches the end again; the second has nowhere
  // to go and must be held there.
  Key(platform::kKeyDown);
  Key(platform::kKeyDown);
  EXPECT_EQ(Form1().StoryFirstLine(), end) << "no further than the end";
  Key(platform::kKeyHome);
  EXPECT_EQ(Form1().StoryFirstLine(), 0u);
  Wheel(Form1().fon, -1);  // the story lies over the picture: its wheel scrolls it
  EXPECT_EQ(Form1().StoryFirstLine(), 3u);
  Wheel(Form1().fon, 1);
  EXPECT_EQ(Form1().StoryFirstLine(), 0u);
  EXPECT_TRUE(Form1().StoryShown());
}

TEST_F(KeyboardTest, F1ShowsAndHidesTheLineOfHelp) {
  NewGame();
  EXPECT_FALSE(Form1().HelpShown());
  Key(platform::kKeyF1);
  EXPECT_TRUE(Form1().HelpShown());
  Key(platform::kKeyF1);
  EXPECT_FALSE(Form1().HelpShown());
}

TEST_F(KeyboardTest, TheMenuIsPlayedWithUpDownTabAndReturn) {
  Start();
  ui::TForm2& menu = Form2();
  // Names the button beside which the marker stands: its top must lie strictly between the
  // picture's top and bottom edges. A visible marker beside no button gives "elsewhere", so it
  // can't be taken for a hidden one, which gives "".
  const auto marked = [&]() -> std::string {
    if (!menu.marker.Visible()) return "";
    for (auto [name, picture] :
         {std::pair{"continue", &menu.Image6}, std::pair{"new", &menu.Image2}, std::pair{"save", &menu.Image5},
          std::pair{"load", &menu.Image3}, std::pair{"exit", &menu.Image4}}) {
      if (menu.marker.Top() > picture->Top() && menu.marker.Top() < picture->Top() + picture->Height()) return name;
    }
    return "elsewhere";
  };
  EXPECT_EQ(marked(), "");
  struct Press {
    int key;
    bool shift;
    const char* marked;
  };
  // Before a game is under way the ring is new, save, load and exit, without Continue. Up from new
  // therefore goes round to exit and Down from exit to new; Tab and Shift+Tab walk the same ring
  // in the same two directions.
  const Press presses[] = {
      {platform::kKeyDown, false, "new"}, {platform::kKeyDown, false, "save"}, {platform::kKeyUp, false, "new"},
      {platform::kKeyUp, false, "exit"},  {platform::kKeyDown, false, "new"},  {platform::kKeyTab, false, "save"},
      {platform::kKeyTab, false, "load"}, {platform::kKeyTab, true, "save"},   {platform::kKeyTab, true, "new"},
      {platform::kKeyTab, true, "exit"},  {platform::kKeyTab, false, "new"}};
  for (const Press& press : presses) {
    audio_.calls.clear();
    menu.KeyDown(press.key, press.shift);
    EXPECT_EQ(marked(), press.marked) << press.key << (press.shift ? " with Shift" : "");
    EXPECT_TRUE(Played("выбор меню")) << press.marked;
  }
  menu.KeyDown(platform::kKeyReturn, false);
  EXPECT_TRUE(Form1().IsShown()) << "New game pressed";
  EXPECT_EQ(Index(), 0);

  Key(platform::kKeyEscape);
  ASSERT_TRUE(menu.IsShown());
  // Earlier, Shift+Tab on New game went round to Exit. With a game to go back to, Continue has its
  // place in the ring and is the one marked.
  menu.KeyDown(platform::kKeyTab, true);
  EXPECT_EQ(marked(), "continue") << "shown now, above New game";
  menu.KeyDown(platform::kKeyReturn, false);
  EXPECT_TRUE(Form1().IsShown());
  EXPECT_EQ(Index(), 0) << "Continue pressed: the same frame";
}

}  // namespace
