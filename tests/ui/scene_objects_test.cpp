/*
 * Checks the pictures and texts that a frame lays over its background, from their ini files to
 * pixels, pointer hits, fonts and jumps. A test writes the files with Objects, then StartAtScene
 * builds a three-frame game and shows the first frame, which turns them into ImageObjects and
 * TextObjects on Form1. The tests read those lists, send mouse events or take a snapshot of the
 * form. Objects has to come first, and StartAtScene ends by emptying the record of audio calls, so
 * what is found there later comes from the test's own pointer.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "pixels.h"

namespace {

using engine::ShowMode;
using testing_support::GameTest;
using testing_support::Near;
using testing_support::PixelAt;
using testing_support::W;

// Three frames; objects are written into "Кадры/Сцена" before the game starts.
class SceneObjectsTest : public GameTest {
 protected:
  // The depth list gets its section header here, so callers pass bare lines such as 1=image; the
  // other two texts are whole files with a section per object. The n-th image line takes the n-th
  // section of the graphic file, and label lines count through the text file in the same way.
  void Objects(std::u8string_view depth, std::u8string_view images, std::u8string_view texts) {
    WriteText(kScene + "Глубина объектов.ini", std::u8string(u8"[Глубина объектов]\r\n").append(depth));
    WriteText(kScene + "Графические_объекты.ini", images);
    WriteText(kScene + "Текстовые_объекты.ini", texts);
  }
  void StartAtScene() {
    WriteText("Кадры.txt", u8"Сцена\r\nДругая\r\nТретья\r\n");
    for (const char* frame : {"Сцена", "Другая", "Третья"}) AddFrame(frame);
    Start();
    ASSERT_EQ(ShowFrame(ShowMode::smNewGame), "");
    audio_.calls.clear();
  }
  platform::Control* At(int x, int y) { return Form1().fon.ControlAt(x, y); }
  void Press(int x, int y, platform::MouseButton button) {
    Form1().MouseDown(x, y, button);
    Form1().MouseUp(x, y, button);
  }
  int Index() { return Session().frames.Index(); }

  const std::string kScene = "Кадры/Сцена/";
};

// The depth lines interleave the two files: graphic 0, text 0, graphic 1, graphic 2, from the
// bottom up. Graphic 0 covers x 100 to 299 and y 100 to 199, graphic 1 x 250 to 349 and y 120 to
// 219, graphic 2 x 500 to 599 and y 400 to 599.
TEST_F(SceneObjectsTest, ObjectsStackInDepthOrderUnderTheDialoguePanel) {
  Objects(u8"1=image\r\n2=label\r\n3=image\r\n4=image\r\n",
          u8"[0]\r\nактив=1\r\nx=100\r\ny=100\r\nw=200\r\nh=100\r\n"
          u8"[1]\r\nактив=1\r\nx=250\r\ny=120\r\nw=100\r\nh=100\r\n"
          u8"[2]\r\nактив=1\r\nx=500\r\ny=400\r\nw=100\r\nh=200\r\n",
          u8"[0]\r\nактив=1\r\nx=120\r\ny=110\r\nтекст=WWWWWWWWWWWWWWWWWWWW\r\nheight=-40\r\n");
  WritePicture(kScene + "Изображение_0.jpg", 50, 50, 0xFF0000);
  WritePicture(kScene + "Изображение_1.jpg", 200, 200, 0x0000FF);
  WritePicture(kScene + "Изображение_2.jpg", 30, 30, 0x00FF00);
  StartAtScene();
  ui::TForm1& form = Form1();
  ASSERT_EQ(form.ImageObjects.size(), 3u);
  ASSERT_EQ(form.TextObjects.size(), 1u);
  const auto shot = testing_support::Snapshot(form);
  EXPECT_TRUE(Near(PixelAt(shot.get(), 240, 195), 0xFF0000))
      << "a 50x50 picture stretched to 200x100: " << std::hex << PixelAt(shot.get(), 240, 195);
  EXPECT_TRUE(Near(PixelAt(shot.get(), 340, 210), 0x0000FF)) << "object 1 over object 0";
  EXPECT_TRUE(Near(PixelAt(shot.get(), 550, 450), 0x00FF00));
  EXPECT_TRUE(Near(PixelAt(shot.get(), 550, 520), 0xC0C0C0)) << "the dialogue panel covers objects";

  // Above and left of the text's corner at 120, 110, so the picture takes the pointer; one pixel
  // inside that corner the text does.
  EXPECT_EQ(At(105, 105), form.ImageObjects[0]);
  EXPECT_EQ(At(121, 111), form.TextObjects[0]) << "the text lies over graphic object 0";
  EXPECT_EQ(At(345, 215), form.ImageObjects[1]) << "and under graphic object 1";
  EXPECT_EQ(At(550, 450), form.ImageObjects[2]);
  EXPECT_EQ(At(550, 520), &form.Image2);
}

// Places and sizes that no screen can use: a picture as large as an int
// reaches still covers the window, and one placed at the far end of an int
// is passed by the pointer.
TEST_F(SceneObjectsTest, PicturesBeyondAnyScreenDrawAndPassThePointer) {
  // Object 1 ends at -2147483648 + 2147483647 = -1, short of the window's first column and row, so
  // the pointer must fall through it to object 0 although it is higher in the depth list. Object 0
  // ends exactly at the largest int.
  Objects(u8"1=image\r\n2=image\r\n",
          u8"[0]\r\nактив=1\r\nx=0\r\ny=0\r\nw=2147483647\r\nh=2147483647\r\n"
          u8"[1]\r\nактив=1\r\nx=-2147483648\r\ny=-2147483648\r\nw=2147483647\r\nh=2147483647\r\n",
          u8"");
  WritePicture(kScene + "Изображение_0.jpg", 8, 8, 0xFF0000);
  WritePicture(kScene + "Изображение_1.jpg", 8, 8, 0x00FF00);
  StartAtScene();
  ui::TForm1& form = Form1();
  ASSERT_EQ(form.ImageObjects.size(), 2u);
  EXPECT_EQ(At(100, 100), form.ImageObjects[0]) << "object 1 ends left of and above the window";
  const auto shot = testing_support::Snapshot(form);
  EXPECT_TRUE(Near(PixelAt(shot.get(), 100, 100), 0xFF0000)) << std::hex << PixelAt(shot.get(), 100, 100);
}

// A text as tall as no font opens at still shows its frame, at the largest
// height a font opens at.
TEST_F(SceneObjectsTest, ATextTallerThanAnyFontStillShowsItsFrame) {
  Objects(u8"1=label\r\n", u8"", u8"[0]\r\nактив=1\r\nx=300\r\ny=300\r\nтекст=W\r\nheight=2000000000\r\n");
  StartAtScene();
  ASSERT_EQ(Form1().TextObjects.size(), 1u);
  EXPECT_EQ(Form1().TextObjects[0]->GetFont().height, 65535);
}

// The numbers are read in a set way: pixelsperinch fills the charset and keeps its low byte, 460 -
// 256 = 204, and pitch 257 likewise counts as 1, Variable, while 3 falls back to Default. A style
// is on at 1 but not at 2, and size alone leaves the height at 0.
TEST_F(SceneObjectsTest, TextObjectsTakeTheirFontsInOrder) {
  Objects(u8"1=label\r\n2=label\r\n3=label\r\n4=label\r\n5=label\r\n", u8"",
          u8"[0]\r\nактив=1\r\nsize=12\r\n"
          u8"[1]\r\nактив=1\r\nsize=12\r\nheight=-16\r\npixelsperinch=204\r\nstyle1=1\r\nstyle3=1\r\n"
          u8"[2]\r\nактив=1\r\npixelsperinch=460\r\nstyle2=2\r\npitch=2\r\nname=Courier New\r\ncolor=255\r\n"
          u8"[3]\r\nактив=1\r\npitch=257\r\nstyle2=1\r\nstyle4=1\r\nheight=20\r\n"
          u8"[4]\r\nактив=1\r\npitch=3\r\n");
  StartAtScene();
  ASSERT_EQ(Form1().TextObjects.size(), 5u);
  struct Want {
    int height;
    const char* face;
    uint8_t charset;
    platform::Pitch pitch;
    bool bold, italic, underline, strikeOut;
    int32_t colour;
  };
  const Want want[] = {
      {0, "MS Sans Serif", 0, platform::Pitch::Default, false, false, false, false, 0},
      {-16, "MS Sans Serif", 204, platform::Pitch::Default, true, false, true, false, 0},
      {0, "Courier New", 204, platform::Pitch::Fixed, false, false, false, false, 255},
      {20, "MS Sans Serif", 0, platform::Pitch::Variable, false, true, false, true, 0},
      {0, "MS Sans Serif", 0, platform::Pitch::Default, false, false, false, false, 0},
  };
  for (size_t i = 0; i < std::size(want); ++i) {
    const platform::Font& font = Form1().TextObjects[i]->GetFont();
    const Want& w = want[i];
    EXPECT_EQ(std::make_tuple(font.height, font.face, font.charset, font.pitch, font.colour),
              std::make_tuple(w.height, std::string(w.face), w.charset, w.pitch, w.colour))
        << "text object " << i;
    EXPECT_EQ(std::make_tuple(font.bold, font.italic, font.underline, font.strikeOut),
              std::make_tuple(w.bold, w.italic, w.underline, w.strikeOut))
        << "text object " << i;
  }
}

TEST_F(SceneObjectsTest, TextObjectsShowTheirTextAsReadAndSizeToIt) {
  WriteText("Переменные.txt", u8"x\r\n");
  // x holds 7, so a caption that had its placeholder filled in would read 7 in place of ?x?.
  WriteText(kScene + "Переменные.ini", u8"[x]\r\nдействие=1\r\nзначение=7\r\n");
  Objects(u8"1=label\r\n2=label\r\n3=label\r\n", u8"",
          u8"[0]\r\nактив=1\r\nx=10\r\ny=200\r\nw=10\r\nh=3\r\nтекст=Tom && Jerry ?x? and a long tail\r\n"
          u8"[1]\r\nактив=1\r\nx=10\r\ny=300\r\n"
          u8"[2]\r\nактив=1\r\nx=-20\r\ny=-5\r\nтекст=Tom\r\n");
  StartAtScene();
  const platform::Label& longText = *Form1().TextObjects[0];
  EXPECT_EQ(longText.Caption(), "Tom && Jerry ?x? and a long tail") << "no placeholders, no layout";
  EXPECT_GT(longText.Width(), 100) << "as wide as its text, not its w";
  EXPECT_GT(longText.Height(), 3);
  EXPECT_EQ(At(10 + longText.Width() - 2, 201), &longText);

  const platform::Label& empty = *Form1().TextObjects[1];
  EXPECT_GT(empty.Width(), 0) << "the extent of one blank";
  EXPECT_GT(empty.Height(), 0);
  EXPECT_EQ(At(11, 301), &empty);
  EXPECT_EQ(Form1().TextObjects[2]->Left(), -20) << "placed outside and clipped";
}

// The texts differ by one ampersand only, so the narrower second label shows that a lone one takes
// no width.
TEST_F(SceneObjectsTest, TheAmpersandUnderlinesAndTwoShowOne) {
  Objects(u8"1=label\r\n2=label\r\n", u8"",
          u8"[0]\r\nактив=1\r\nтекст=Tom && Jerry\r\n[1]\r\nактив=1\r\ny=100\r\nтекст=Tom & Jerry\r\n");
  StartAtScene();
  EXPECT_LT(Form1().TextObjects[1]->Width(), Form1().TextObjects[0]->Width())
      << "a lone ampersand is not drawn, a double one draws one";
}

// Three colours keep the states apart: 255 is the object's own, 65280 the frame's выделение under
// the pointer, and 16711680 the frame's текст once the pointer has left. The object does not go
// back to 255.
TEST_F(SceneObjectsTest, ThePointerLightsTextObjectsUpWithTheFramesColours) {
  WriteText(kScene + "диалог.ini", u8"[цвет]\r\nтекст=16711680\r\nвыделение=65280\r\n");
  Objects(u8"1=label\r\n", u8"", u8"[0]\r\nактив=1\r\nx=300\r\ny=200\r\nтекст=Ключ\r\ncolor=255\r\n");
  StartAtScene();
  platform::Label& key = *Form1().TextObjects[0];
  EXPECT_EQ(key.GetFont().colour, 255) << "its own colour until the pointer first comes";
  Form1().MouseMove(301, 201);
  EXPECT_EQ(key.GetFont().colour, 65280);
  EXPECT_EQ(audio_.calls.back(), "create звуки\\выбор диалога.mp3");
  Form1().MouseMove(700, 50);
  EXPECT_EQ(key.GetFont().colour, 16711680);
}

// Targets are indexes into Кадры.txt: 1 is Другая, and 9 lies beyond the three frames. Другая's
// object has -1, so its random list decides, and with the one line Третья the outcome is fixed at
// index 2.
TEST_F(SceneObjectsTest, PressesJumpLikeAnswers) {
  WriteText("Кадры/Другая/Рандом_Изображение 0.txt", u8"Третья\r\n");
  WriteText("Кадры/Другая/Глубина объектов.ini", u8"[Глубина объектов]\r\n1=image\r\n");
  WriteText("Кадры/Другая/Графические_объекты.ini", u8"[0]\r\nактив=1\r\nw=50\r\nh=50\r\nдействие=-1\r\n");
  WritePicture("Кадры/Другая/Изображение_0.jpg", 8, 8, 0xFFFFFF);
  Objects(u8"1=label\r\n2=label\r\n", u8"",
          u8"[0]\r\nактив=1\r\nx=100\r\ny=100\r\nтекст=Дальше\r\nдействие=1\r\n"
          u8"[1]\r\nактив=1\r\nx=100\r\ny=200\r\nтекст=Никуда\r\nдействие=9\r\n");
  StartAtScene();
  Press(101, 201, platform::MouseButton::Left);
  EXPECT_EQ(Index(), 0) << "a target beyond the list and no random list: nothing";
  EXPECT_TRUE(audio_.calls.empty());

  Press(101, 101, platform::MouseButton::Right);
  EXPECT_EQ(Index(), 1) << "any button";
  ASSERT_GE(audio_.calls.size(), 3u);
  EXPECT_EQ(audio_.calls[1], "create " + folder_.path().native() + "/звуки/нажатие диалога.mp3")
      << "a text object's click comes from the game folder";

  audio_.calls.clear();
  // That object gives no x or y, so it starts at 0, 0 and its 50 by 50 pixels take this press.
  Press(10, 10, platform::MouseButton::Middle);
  EXPECT_EQ(Index(), 2) << "no target: its random list";
  EXPECT_EQ(audio_.calls[1], "create звуки\\нажатие диалога.mp3") << "a graphic object's from the working directory";
  EXPECT_TRUE(Form1().ImageObjects.empty()) << "the new frame has none";
}

// Action 0 leads back to the frame itself, so each press rebuilds the scene while the pressed
// object is still handling its release. Six rebuilds must leave as many children as the first
// showing; more would mean that old objects pile up.
TEST_F(SceneObjectsTest, AnObjectSurvivesItsOwnReleaseAndTheFrameIsBuiltAfresh) {
  WriteText(kScene + "Переменные.ini", u8"");
  Objects(u8"1=image\r\n2=label\r\n", u8"[0]\r\nактив=1\r\nx=0\r\ny=0\r\nw=80\r\nh=80\r\nдействие=0\r\n",
          u8"[0]\r\nактив=1\r\nx=200\r\ny=0\r\nтекст=Снова\r\nдействие=0\r\n");
  WritePicture(kScene + "Изображение_0.jpg", 16, 16, 0x00FF00);
  StartAtScene();
  const size_t children = Form1().fon.Children().size();
  for (int press = 0; press < 3; ++press) {
    Press(5, 5, platform::MouseButton::Left);
    Press(201, 1, platform::MouseButton::Left);
  }
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(Form1().fon.Children().size(), children) << "the old objects are gone";
  ASSERT_EQ(Form1().ImageObjects.size(), 1u);
  ASSERT_EQ(Form1().TextObjects.size(), 1u);
  EXPECT_EQ(At(5, 5), Form1().ImageObjects[0]) << "the same numbers again";
  EXPECT_EQ(At(201, 1), Form1().TextObjects[0]);
}

TEST_F(SceneObjectsTest, AnUnreadablePictureEndsThePassAndIsNeverShown) {
  Objects(u8"1=image\r\n2=image\r\n3=label\r\n",
          u8"[0]\r\nактив=1\r\nw=80\r\nh=80\r\n[1]\r\nактив=1\r\nx=100\r\nw=80\r\nh=80\r\n",
          u8"[0]\r\nактив=1\r\nтекст=после\r\n");
  WritePicture(kScene + "Изображение_0.jpg", 16, 16, 0x00FF00);
  WriteText(kScene + "Изображение_1.jpg", u8"not a picture");
  // StartAtScene is not used because it asserts a showing without error, and here the error must
  // name the bad file.
  WriteText("Кадры.txt", u8"Сцена\r\n");
  AddFrame("Сцена");
  Start();
  const std::string error = ShowFrame(ShowMode::smNewGame);
  EXPECT_NE(error.find("Изображение_1.jpg"), std::string::npos) << error;
  // The broken object is already in the list when its picture fails, so it counts but stays
  // hidden; the label after it is never made.
  ASSERT_EQ(Form1().ImageObjects.size(), 2u);
  EXPECT_TRUE(Form1().ImageObjects[0]->Showing());
  EXPECT_FALSE(Form1().ImageObjects[1]->Visible());
  EXPECT_TRUE(Form1().TextObjects.empty()) << "the pass ended there";
  EXPECT_EQ(At(105, 5), &Form1().fon);
  const size_t children = Form1().fon.Children().size();
  // With the file gone the object is left out without an error and the pass goes on to the label.
  // One picture and one label make the same count of children as the two pictures before, provided
  // the failed one was released.
  std::filesystem::remove(folder_.path() / kScene / "Изображение_1.jpg");
  ASSERT_EQ(ShowFrame(ShowMode::smGoto), "");
  EXPECT_EQ(Form1().ImageObjects.size(), 1u);
  EXPECT_EQ(Form1().TextObjects.size(), 1u);
  EXPECT_EQ(Form1().fon.Children().size(), children) << "the failed object is released next time";
}

}  // namespace
