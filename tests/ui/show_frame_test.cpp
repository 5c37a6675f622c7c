/*
 * Presents frames of small games and checks what a presentation leaves behind. A test writes a
 * frame list, ini files, pictures or sounds into the game folder, starts the game, selects a frame
 * and calls ShowFrame, then reads the forms, the session's record, the game state and the log of
 * audio calls. ShowFrame returns an error text, and an empty string means that the presentation
 * ran to its end. Several tests remove a file halfway to pin down the order of the steps: what
 * came before the failure has taken effect, what comes after it has not. Others count decoded
 * pictures or read pixels back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/decode_ahead.h"
#include "game_fixture.h"
#include "pixels.h"
#include "platform/desktop/event_loop.h"
#include "platform/pictures/picture_file.h"

namespace {

using engine::ShowMode;
using testing_support::GameTest;
using testing_support::PixelAt;
using testing_support::W;

class ShowFrameTest : public GameTest {
 protected:
  // A game of five frames, "Кадр 0" to "Кадр 4", all with their pictures.
  void StartFiveFrames() {
    WriteText("Кадры.txt", u8"Кадр 0\r\nКадр 1\r\nКадр 2\r\nКадр 3\r\nКадр 4\r\n");
    // AddFrame leaves a диалог.ini that is already there as it is, so a test may write a frame's
    // ini before calling this. The pictures it makes can be overwritten or removed afterwards.
    for (int i = 0; i < 5; ++i) AddFrame("Кадр " + std::to_string(i));
    Start();
  }
  // The result is ShowFrame's error text, so tests compare it with "" before they look at anything
  // the frame should have set.
  std::string GoTo(int index) {
    Session().SelectFrame(index);
    return ShowFrame(ShowMode::smGoto);
  }
  // A game of two frames, "Начало" and "Фото", whose pictures the test
  // wrote: New game, the decoding ahead let finish, and the message clicked
  // on to "Фото". The pictures the click decoded.
  uint64_t DecodedByTheClickToAPhoto() {
    // The photo must be on disk before this call: AddFrame then adds just what the folder lacks,
    // and the decoding ahead finds the real picture.
    AddFrame("Начало");
    AddFrame("Фото");
    WriteText("Кадры.txt", u8"Начало\r\nФото\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(80));  // settled files are kept
    Start();
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in a
    // function that returns a count.
    EXPECT_EQ(ShowFrame(ShowMode::smNewGame), "");
    // Without this wait a picture still being decoded ahead could finish after the count below is
    // taken and be charged to the click.
    Session().ahead->WaitIdle();
    const uint64_t before = platform::PictureFilesDecoded();
    Session().MessageClick();
    // A click that went nowhere would also decode nothing, so a count of 0 means something only if
    // the second frame was reached.
    EXPECT_EQ(State().frameFolder, testing_support::W(u8"Кадры\\Фото"));
    return platform::PictureFilesDecoded() - before;
  }
};

TEST_F(ShowFrameTest, NewGameStartsAtTheFirstFrameWithScoreZero) {
  // The tab after the first name is not part of it: the folder expected below has none.
  WriteText("Кадры.txt", u8"Начало\t\r\nДалее\r\n");
  AddFrame("Начало", u8"[действия]\r\nочки=0\r\n");
  Start();
  // A leftover score for the new game to clear. It goes 7, 0, 1; without the reset the frame's
  // очки=0, which adds one, would give 8.
  State().score = 7;
  ASSERT_EQ(ShowFrame(ShowMode::smNewGame), "");
  EXPECT_EQ(Session().frames.Index(), 0);
  EXPECT_EQ(State().frameFolder, W(u8"Кадры\\Начало"));
  EXPECT_EQ(State().score, 1) << "0, then the frame's own change";
  EXPECT_EQ(Form1().Label4.Caption(), W(u8"Очки: 1"));
  EXPECT_EQ(Form2().Label5.Caption(), W(u8"Очки: 1"));
  EXPECT_TRUE(Form1().IsShown());
  EXPECT_FALSE(Form2().IsShown());
}

TEST_F(ShowFrameTest, TheScoreKeyChangesTheScoreExceptWhenResuming) {
  struct Case {
    std::u8string_view value;
    int32_t afterGoto;
  };
  // From a score of 2: 0 adds one, 2 takes one away, and 1, 3 or text that is no number leave it.
  // $2 acts as 2, being Pascal's hexadecimal notation.
  const Case cases[] = {{u8"0", 3}, {u8"2", 1}, {u8"1", 2}, {u8"3", 2}, {u8"abc", 2}, {u8"$2", 1}};
  StartFiveFrames();
  for (const Case& c : cases) {
    // Rewritten while the game runs: the presentation reads the ini afresh, so one frame serves
    // every case.
    WriteText("Кадры/Кадр 1/диалог.ini", std::u8string(u8"[действия]\r\nочки=") + std::u8string(c.value));
    State().score = 2;
    ASSERT_EQ(GoTo(1), "");
    EXPECT_EQ(State().score, c.afterGoto) << W(c.value);
    // If resuming applied the key too, the first case would go on from 3 to 4.
    ASSERT_EQ(ShowFrame(ShowMode::smResume), "");
    EXPECT_EQ(State().score, c.afterGoto) << "resuming leaves the score";
  }
  // The caption is emptied so that its text can come only from the resume. The frame still has
  // очки=$2, which would make the score -3 if it were applied here.
  State().score = -2;
  Form1().Label4.SetCaption("");
  ASSERT_EQ(ShowFrame(ShowMode::smResume), "");
  EXPECT_EQ(Form1().Label4.Caption(), W(u8"Очки: -2")) << "the captions are written in every mode";
}

TEST_F(ShowFrameTest, TargetsOutsideTheFrameListAreNoTargets) {
  // With five frames the valid targets are 0 to 4. 5 is the first one past the end, -7 lies below
  // the start and x is no number; these three become -1, while 0 stays a real target.
  WriteText("Кадры/Кадр 0/диалог.ini", u8"[действия]\r\nответ1=0\r\nответ2=5\r\nответ3=4\r\nответ4=-7\r\nдиалог=x\r\n");
  StartFiveFrames();
  // Frame 0 names no object target, so a value left by an earlier frame has to be cleared by the
  // presentation itself.
  Session().record.ObjectTarget = 3;
  ASSERT_EQ(GoTo(0), "");
  EXPECT_EQ(Session().record.AnswerTarget, (std::array<int32_t, 4>{0, -1, 4, -1}));
  EXPECT_EQ(Session().record.MessageTarget, -1);
  EXPECT_EQ(Session().record.ObjectTarget, -1);
}

TEST_F(ShowFrameTest, TextsColoursAndTheirDefaults) {
  // Ini colours hold red in the lowest byte: 255 is red, 65280 green and 16711680 blue. Answers 2
  // and 3 are left out on purpose, to show that a missing key gives an empty caption.
  WriteText("Кадры/Кадр 1/диалог.ini",
            u8"[цвет]\r\nтекст=255\r\nвыделение=65280\r\nтекст фона=16711680\r\nцвет фона=8421504\r\n"
            u8"[фон]\r\nтекст=Лес шумит.\r\n[диалог]\r\nдиалог=Кто там?\r\nответ1=Я\r\nответ4=Никто\r\n");
  StartFiveFrames();
  ASSERT_EQ(GoTo(1), "");
  EXPECT_EQ(Form1().Label3.Caption(), W(u8"Лес шумит."));
  EXPECT_EQ(Form1().Label1.Caption(), W(u8"Кто там?"));
  EXPECT_EQ(Form1().Label11.Caption(), W(u8"Я"));
  EXPECT_EQ(Form1().Label12.Caption(), "");
  EXPECT_EQ(Form1().Label14.Caption(), W(u8"Никто"));
  EXPECT_EQ(Session().record.TextColour, 255);
  EXPECT_EQ(Session().record.HighlightColour, 65280);
  EXPECT_EQ(Form1().Label1.GetFont().colour, 255);
  EXPECT_EQ(Form1().Label13.GetFont().colour, 255);
  EXPECT_EQ(Form1().Label12.GetColour(), 65280);
  EXPECT_EQ(Form1().Label3.GetFont().colour, 16711680);
  EXPECT_EQ(Form1().GetColour(), 8421504);
  EXPECT_EQ(Form1().fon.BackgroundColour(), 8421504);
  EXPECT_EQ(Form1().Image2.BackgroundColour(), 8421504);

  // Frame 2 sets no colours or texts, so these values show that defaults replace what frame 1 set
  // and nothing carries over.
  ASSERT_EQ(GoTo(2), "");
  EXPECT_EQ(Session().record.TextColour, 0);
  EXPECT_EQ(Session().record.HighlightColour, -16777188);
  EXPECT_EQ(Form1().Label3.GetFont().colour, -16777211);
  EXPECT_EQ(Form1().GetColour(), 0);
  EXPECT_EQ(Form1().Label1.Caption(), "");
}

TEST_F(ShowFrameTest, ThePicturesShowAtTheirPlaces) {
  StartFiveFrames();
  // Written after the start, over the pictures AddFrame made. 640 pixels centred in a window of
  // 800 leave 80 at either side, so x = 79 is the last column without picture.
  WritePicture("Кадры/Кадр 3/фон.jpg", 640, 480, 0xFF0000);
  WritePicture("Кадры/Кадр 3/диалог.jpg", 800, 100, 0x0000FF);
  WriteText("Кадры/Кадр 3/диалог.ini", u8"[цвет]\r\nцвет фона=65280\r\n");
  ASSERT_EQ(GoTo(3), "");
  const auto shot = testing_support::Snapshot(Form1());
  // JPEG is lossy, so points inside a picture are compared with a tolerance, while the bare colour
  // around it must match exactly.
  EXPECT_TRUE(testing_support::Near(PixelAt(shot.get(), 100, 100), 0xFF0000));
  EXPECT_EQ(PixelAt(shot.get(), 79, 100), 0x00FF00u) << "the frame's colour around the picture";
  // The dialogue picture is there at y = 489 but not yet at 484, which pins its top edge between
  // the two.
  EXPECT_TRUE(testing_support::Near(PixelAt(shot.get(), 400, 479 + 10), 0x0000FF));
  EXPECT_EQ(PixelAt(shot.get(), 400, 479 + 5), 0x00FF00u);
}

// A camera photo as a background, four thousand pixels wide, is decoded
// only where the window shows it, ahead of the click as at the click: the
// click decodes nothing more, and shows the corner of the photo.
TEST_F(ShowFrameTest, ACameraPhotoIsDecodedOnceAndOnlyWhereItShows) {
  WritePicture("Кадры/Фото/фон.jpg", 4000, 3000, 0x3070B0);
  EXPECT_EQ(DecodedByTheClickToAPhoto(), 0U) << "the pictures decoded ahead are the ones shown";
  const platform::SharedBitmap& shown = Form1().fon.Picture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->height, 600);
  // The width may pass the window's 800 by up to 16, since JPEG data comes in blocks and a cut
  // need not fall on the window's edge.
  EXPECT_LE(shown->width, 800 + 16);
  // The last pixel the window can show, at its bottom right. The mask drops the top byte, which is
  // not colour.
  EXPECT_TRUE(testing_support::Near(shown->At(799, 599) & 0xFFFFFF, 0x3070B0));
}

// A graphic object's camera photo stretched to a small rectangle is decoded
// at an eighth of its size, ahead of the click as at the click, and the
// click decodes nothing more. Stretched to a large one, it is decoded whole,
// which the cache cannot keep: it is not decoded ahead, to be thrown away
// and decoded again at the click, but at the click, once.
struct ObjectPhoto {
  // Raw ini lines with their line ends, appended as they are to the object's section.
  const char* rectangle;  // w and h of the object's section
  uint64_t decodedAtTheClick;
  // Tells the scale used: 500 is an eighth of the photo's 4000, and 4000 is the photo whole.
  int decodedWidth;
};

class ObjectPhotoTest : public ShowFrameTest, public testing::WithParamInterface<ObjectPhoto> {};

TEST_P(ObjectPhotoTest, IsDecodedAtItsRectanglesScaleOnce) {
  const ObjectPhoto& photo = GetParam();
  WritePicture("Кадры/Фото/Изображение_0.jpg", 4000, 3000, 0x3070B0);
  WriteText("Кадры/Фото/Глубина объектов.ini", u8"[Глубина объектов]\r\n1=image\r\n");
  const std::string section = "[0]\r\nактив=1\r\nx=10\r\ny=10\r\n" + std::string(photo.rectangle);
  // WriteText takes UTF-8 as char8_t, but the section is built from plain char because the
  // rectangle is one. The cast views the same bytes, and section stays alive through the call.
  WriteText("Кадры/Фото/Графические_объекты.ini", {reinterpret_cast<const char8_t*>(section.data()), section.size()});
  EXPECT_EQ(DecodedByTheClickToAPhoto(), photo.decodedAtTheClick);
  ASSERT_EQ(Form1().ImageObjects.size(), 1U);
  const platform::SharedBitmap& shown = Form1().ImageObjects[0]->GetPicture();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width, photo.decodedWidth);
}

// 200x150 needs a twentieth of the photo, and the smallest scale, an eighth, still gives 500x375.
// For 2001 a half would give 2000, one pixel short, so the whole 4000 is decoded, once, at the
// click.
INSTANTIATE_TEST_SUITE_P(Rectangles, ObjectPhotoTest,
                         testing::Values(ObjectPhoto{"w=200\r\nh=150\r\n", 0, 500},
                                         ObjectPhoto{"w=2001\r\nh=1500\r\n", 1, 4000}));

// A frame reaches the window whole, when its presentation is over: its
// pictures are not painted first under the previous frame's texts. (The
// windows here are SDL's dummy windows.)
TEST_F(ShowFrameTest, AFrameReachesTheWindowInOnePainting) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  StartFiveFrames();
  WritePicture("Кадры/Кадр 1/фон.jpg", 800, 600, 0xFF0000);
  WritePicture("Кадры/Кадр 2/фон.jpg", 800, 600, 0x0000FF);
  ASSERT_EQ(GoTo(1), "");
  // Presenting only marks the form as changed; this call is what brings it to the window's
  // surface.
  platform::PaintChangedForms();
  SDL_Surface* window = SDL_GetWindowSurface(Form1().Window());
  ASSERT_NE(window, nullptr);
  // Reads the surface anew at each call, so the same expression serves before and after the second
  // painting.
  const auto shown = [&] { return PixelAt(window, 100, 100); };
  ASSERT_TRUE(testing_support::Near(shown(), 0xFF0000)) << std::hex << shown();
  ASSERT_EQ(GoTo(2), "");
  EXPECT_TRUE(testing_support::Near(shown(), 0xFF0000)) << "painted before the presentation ended";
  platform::PaintChangedForms();
  EXPECT_TRUE(testing_support::Near(shown(), 0x0000FF)) << std::hex << shown();
  // SDL destroys its windows when the video subsystem ends, so the form is hidden while its window
  // still exists.
  Form1().Hide();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(ShowFrameTest, PictureSwitchesBlankTheBackgroundOrHideTheDialogue) {
  WriteText("Кадры/Кадр 1/диалог.ini", u8"[цвет]\r\nцвет фона=255\r\n");
  // In this frame показывать=2 blanks the background and показывать=0 hides the dialogue panel.
  // The text and the answer's target are there to show that they are read all the same.
  WriteText("Кадры/Кадр 2/диалог.ini",
            u8"[фон]\r\nпоказывать=2\r\n[диалог]\r\nпоказывать=0\r\nдиалог=Скрыто\r\n[действия]\r\nответ1=3\r\n");
  StartFiveFrames();
  // If the blanked frame opened its background, the second GoTo below would return an error
  // instead of "".
  std::filesystem::remove(folder_.path() / "Кадры/Кадр 2/фон.jpg");  // never opened
  ASSERT_EQ(GoTo(1), "");
  ASSERT_EQ(GoTo(2), "");
  ASSERT_TRUE(Form1().fon.Picture());
  // Frame 1's colour, 255, comes out as 0xFF0000 in the pixel's byte order. Frame 2 names no
  // colour and would default to 0, so the blanking happens before the new frame's colour is taken.
  EXPECT_EQ(Form1().fon.Picture()->At(10, 10) & 0xFFFFFF, 0xFF0000u) << "blanked in the previous frame's colour";
  EXPECT_EQ(Form1().fon.Picture()->width, 800);
  EXPECT_FALSE(Form1().Image2.Visible());
  EXPECT_FALSE(Form1().Label1.Showing());
  EXPECT_EQ(Form1().Label1.Caption(), W(u8"Скрыто"));
  EXPECT_EQ(Session().record.AnswerTarget[0], 3);
}

TEST_F(ShowFrameTest, AnswersOneAndTwoNarrowBesideAnswersThreeAndFour) {
  // A variable without a value: ?пусто? is text when the answer is read and nothing once it is
  // filled in.
  WriteText("Переменные.txt", u8"пусто");
  // Sixty letters tell the two widths apart: they fit on a line of 90, but a line of 40 cuts them
  // into 40 and 20. Answer 1 is paired with answer 3, and answer 2 with answer 4.
  const std::u8string sixty(60, u8'a');
  WriteText("Кадры/Кадр 0/диалог.ini",
            u8"[диалог]\r\nответ1=" + sixty + u8"\r\nответ2=" + sixty + u8"\r\nответ4=?пусто?\r\n");
  StartFiveFrames();
  ASSERT_EQ(GoTo(0), "");
  EXPECT_EQ(Form1().Label11.Caption(), std::string(60, 'a')) << "beside an empty answer 3: one line of up to 90";
  EXPECT_EQ(Form1().Label12.Caption(), std::string(40, 'a') + "\r" + std::string(20, 'a'))
      << "answer 4 as read has text, though it shows nothing";
  EXPECT_EQ(Form1().Label12.Height(), 32);
  EXPECT_EQ(Form1().Label14.Caption(), "");
}

// The height the layout gives a label holds through a colour set to the
// colour it has: step 16 on the background text, the pointer or the
// keyboard on an answer whose two colours are the same. A colour that
// really changes is a change of font, and the label sizes itself to its
// caption, as the games' platform sized it.
TEST_F(ShowFrameTest, ALabelKeepsItsLayoutHeightThroughTheColourItHas) {
  enum class Change { kStep16, kPointer, kKeyboardMark };
  struct Case {
    const char* name;
    Change change;
    // Whether the colour that is set equals the one the label already has, which decides if the
    // laid-out height must survive.
    bool sameColour;
  };
  const Case cases[] = {
      {"step 16, the colour the background text has", Change::kStep16, true},
      {"step 16, a new colour", Change::kStep16, false},
      {"the pointer on an answer of one colour", Change::kPointer, true},
      {"the pointer on an answer of two colours", Change::kPointer, false},
      {"the keyboard's mark on an answer of one colour", Change::kKeyboardMark, true},
      {"the keyboard's mark on an answer of two colours", Change::kKeyboardMark, false},
  };
  // Frame 0 gives the background text its colour; frame i + 1 is case i's.
  std::u8string frameList = u8"Кадр 0\r\n";
  // Runs to the number of cases inclusive: frame 0 is the baseline and each case needs a frame of
  // its own after it.
  for (size_t i = 0; i <= std::size(cases); ++i) {
    const bool other = i > 0 && !cases[i - 1].sameColour;
    const bool step16 = i > 0 && cases[i - 1].change == Change::kStep16;
    const std::string name = "Кадр " + std::to_string(i);
    if (i > 0) frameList += std::u8string(name.begin(), name.end()) + u8"\r\n";
    // 200 letters at 80 a line and 100 at 40 a line both make three lines, hence the heights 60
    // and 48 below; answer 3 is there to keep answer 1 to the narrow lines. A case with a new
    // colour changes the background text's colour for step 16, and the highlight colour otherwise.
    AddFrame(name, u8"[фон]\r\nтекст=" + std::u8string(200, u8'a') + u8"\r\n[диалог]\r\nответ1=" +
                       std::u8string(100, u8'b') + u8"\r\nответ3=Да\r\n[цвет]\r\nтекст=255\r\nвыделение=" +
                       (other && !step16 ? u8"65280" : u8"255") + u8"\r\nтекст фона=" +
                       (other && step16 ? u8"0" : u8"16777215") + u8"\r\n");
  }
  WriteText("Кадры.txt", frameList);
  Start();
  ASSERT_EQ(GoTo(0), "");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ui::TForm1& form = Form1();
    // Parks the pointer away from the answers, so that no highlight from the case before reaches
    // the next frame.
    form.MouseMove(790, 10);
    ASSERT_EQ(GoTo(static_cast<int>(i) + 1), "") << c.name;
    platform::Label& label = c.change == Change::kStep16 ? form.Label3 : form.Label11;
    const int laidOut = c.change == Change::kStep16 ? 60 : 48;
    if (c.change == Change::kPointer) {
      // The pointer and the keyboard act after the presentation, so the laid-out height can be
      // checked first. Step 16 acts inside GoTo and leaves no such moment.
      ASSERT_EQ(label.Height(), laidOut) << c.name;
      const SDL_Point at = label.FormPosition();
      form.MouseMove(at.x + 2, at.y + 2);
    } else if (c.change == Change::kKeyboardMark) {
      ASSERT_EQ(label.Height(), laidOut) << c.name;
      form.KeyDown(platform::kKeyDown, false);
    }
    const int height = label.Height();
    const std::string caption = label.Caption();
    // Going through an empty caption makes the second call a real change, after which the label
    // has the height it picks for itself.
    label.SetCaption("");
    label.SetCaption(caption);
    const int sizedToCaption = label.Height();
    // If both heights were equal, the comparison below would pass whatever the label did.
    ASSERT_NE(sizedToCaption, laidOut) << c.name;
    EXPECT_EQ(height, c.sameColour ? laidOut : sizedToCaption) << c.name;
  }
}

TEST_F(ShowFrameTest, VariablesActAtEveryPresentationAndFillTheTexts) {
  WriteText("Переменные.txt", u8"деньги\r\nимя");
  // действие=2 adds the value, so three presentations give 1, 2 and 3. действие=6 sets it, as the
  // name is still a single Ира at the end.
  WriteText("Кадры/Кадр 1/переменные.ini",
            u8"[деньги]\r\nзначение=1\r\nдействие=2\r\n[имя]\r\nзначение=Ира\r\nдействие=6\r\n");
  WriteText("Кадры/Кадр 1/диалог.ini", u8"[диалог]\r\nдиалог=?имя?, у вас ?деньги? монет\r\n");
  StartFiveFrames();
  ASSERT_EQ(GoTo(1), "");
  // The first presentation already shows 1: the variables are worked out before the texts are
  // filled in.
  EXPECT_EQ(Form1().Label1.Caption(), W(u8"Ира, у вас 1 монет"));
  EXPECT_EQ(Session().record.MessageText, W(u8"Ира, у вас 1 монет"));
  ASSERT_EQ(ShowFrame(ShowMode::smResume), "");
  ASSERT_EQ(ShowFrame(ShowMode::smResume), "");
  EXPECT_EQ(State().variables[0], "3");
  EXPECT_EQ(Form1().Label1.Caption(), W(u8"Ира, у вас 3 монет"));
}

TEST_F(ShowFrameTest, NoLineAtTheIndexEndsTheCallAtOnce) {
  WriteText("Кадры.txt", u8"");
  Start();
  State().score = 5;
  EXPECT_EQ(ShowFrame(ShowMode::smNewGame), "List index out of bounds (-1)");
  // The score went from 5 to 0 although the call failed, so a new game clears it before the frame
  // list is read.
  EXPECT_EQ(State().score, 0);
  EXPECT_FALSE(Form1().IsShown());
}

TEST_F(ShowFrameTest, AMissingBackgroundEndsTheCallWithWhatEarlierStepsDid) {
  // The colours and targets here are taken before the background is opened, the text and the score
  // after it. Removing the picture therefore splits this ini into a part that acts and a part that
  // does not.
  WriteText("Кадры/Кадр 1/диалог.ini",
            u8"[цвет]\r\nтекст=255\r\n[действия]\r\nответ1=4\r\nочки=0\r\n[диалог]\r\nдиалог=Новый\r\n");
  WriteText("Кадры/Кадр 0/диалог.ini", u8"[диалог]\r\nдиалог=Старый\r\n");
  StartFiveFrames();
  ASSERT_EQ(ShowFrame(ShowMode::smNewGame), "");
  // The menu in front and the player window hidden is the reverse of what a finished presentation
  // leaves, so a switch of windows would be noticed.
  Form2().Show();
  Form1().Hide();
  std::filesystem::remove(folder_.path() / "Кадры/Кадр 1/фон.jpg");
  EXPECT_EQ(GoTo(1),
            "Cannot open file \"" + folder_.path().native() + "/Кадры/Кадр 1/фон.jpg\". " + std::strerror(ENOENT));
  EXPECT_EQ(State().frameFolder, W(u8"Кадры\\Кадр 1"));
  EXPECT_EQ(Session().record.AnswerTarget[0], 4);
  EXPECT_EQ(Session().record.TextColour, 255);
  EXPECT_EQ(Form1().Label1.Caption(), W(u8"Старый")) << "the texts stay those of the frame before";
  EXPECT_EQ(State().score, 0) << "no score change";
  EXPECT_TRUE(Form2().IsShown()) << "the windows are not switched";
  EXPECT_FALSE(Form1().IsShown());
}

TEST_F(ShowFrameTest, AMissingDialoguePictureLeavesTheNewBackground) {
  StartFiveFrames();
  ASSERT_EQ(GoTo(0), "");
  // A copy of the shared pointer keeps the old bitmap alive, so equality below means the very same
  // bitmap and not a new one at a reused address.
  const auto previousPanel = Form1().Image2.Picture();
  WritePicture("Кадры/Кадр 2/фон.jpg", 100, 100, 0x00FF00);
  std::filesystem::remove(folder_.path() / "Кадры/Кадр 2/диалог.jpg");
  EXPECT_EQ(GoTo(2),
            "Cannot open file \"" + folder_.path().native() + "/Кадры/Кадр 2/диалог.jpg\". " + std::strerror(ENOENT));
  EXPECT_EQ(Form1().fon.Picture()->width, 100);
  EXPECT_EQ(Form1().Image2.Picture(), previousPanel);
}

TEST_F(ShowFrameTest, AMissingFrameFolderTakesEveryDefaultAndFailsOnTheBackground) {
  // Frame 1 gets real targets and music, so that the -1s after frame 3 are defaults and not merely
  // values nobody set.
  WriteText("Кадры/Кадр 1/диалог.ini", u8"[действия]\r\nответ1=2\r\nдиалог=3\r\n");
  StartFiveFrames();
  folder_.Write("Кадры/Кадр 1/фон.mp3", "music");
  ASSERT_EQ(GoTo(1), "");
  std::filesystem::remove_all(folder_.path() / "Кадры/Кадр 3");
  State().score = 4;
  audio_.calls.clear();
  EXPECT_EQ(GoTo(3),
            "Cannot open file \"" + folder_.path().native() + "/Кадры/Кадр 3/фон.jpg\". " + std::strerror(ENOENT));
  EXPECT_EQ(Session().record.AnswerTarget, (std::array<int32_t, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(Session().record.MessageTarget, -1);
  EXPECT_EQ(State().score, 4);
  EXPECT_EQ(State().musicPath, W(u8"Кадры\\Кадр 1\\фон.mp3"));
  EXPECT_EQ(audio_.calls,
            (std::vector<std::string>{"stop 0", "stop 0", "stop 0", "stop 0", "create Кадры\\Кадр 3\\звук.mp3"}))
      << "the music plays on; the frame sound slot is stopped and gets no stream";
}

TEST_F(ShowFrameTest, FrameNamesThatClimbOutOfTheFramesFolderDoNoHarm) {
  WriteText("Кадры.txt", u8"..\\..\\..\\etc\r\n/etc\r\n");
  Start();
  EXPECT_TRUE(ShowFrame(ShowMode::smNewGame).starts_with("Cannot open file"));
  // The name is joined to the frames folder as it stands, dots included; a leading slash, as in
  // the second name, ends up behind the backslash. Both calls end at the background picture.
  EXPECT_EQ(State().frameFolder, W(u8"Кадры\\..\\..\\..\\etc"));
  Session().SelectFrame(1);
  EXPECT_TRUE(ShowFrame(ShowMode::smGoto).starts_with("Cannot open file"));
  EXPECT_EQ(State().frameFolder, W(u8"Кадры\\/etc"));
}

TEST_F(ShowFrameTest, TheFrameMusicChangesOnlyWithAFrameOfItsOwn) {
  StartFiveFrames();
  folder_.Write("Кадры/Кадр 1/фон.mp3", "music");
  // A file without content counts as no music, so frame 2 goes on with frame 1's.
  folder_.Write("Кадры/Кадр 2/фон.mp3", "");
  folder_.Write("Кадры/Кадр 2/звук.mp3", "sound");
  folder_.Write("Кадры/Кадр 0/фон.mp3", "first music");
  ASSERT_EQ(ShowFrame(ShowMode::smNewGame), "");
  EXPECT_EQ(State().musicPath, W(u8"Кадры\\Кадр 0\\фон.mp3")) << "a new game starts its first frame's music";
  ASSERT_EQ(GoTo(1), "");
  EXPECT_EQ(State().musicPath, W(u8"Кадры\\Кадр 1\\фон.mp3"));
  audio_.calls.clear();
  ASSERT_EQ(GoTo(2), "");
  EXPECT_EQ(State().musicPath, W(u8"Кадры\\Кадр 1\\фон.mp3")) << "an empty фон.mp3 keeps the music";
  // Streams are numbered as they are created: frame 0's music is 1, frame 1's is 2 and this sound
  // is 3. No stop 2 appears, so the music was left playing.
  EXPECT_EQ(audio_.calls, (std::vector<std::string>{"stop 0", "stop 0", "stop 0", "stop 0",
                                                    "create Кадры\\Кадр 2\\звук.mp3", "play 3", "stop 0"}));
  audio_.calls.clear();
  // Resuming restarts the music from State().musicPath, which is still frame 1's file although
  // frame 2 is showing.
  ASSERT_EQ(ShowFrame(ShowMode::smResume), "");
  EXPECT_EQ(audio_.calls[3], "stop 2") << "the music slot stopped";
  EXPECT_EQ(audio_.calls[4], "forget 2") << "its stream no longer held";
  EXPECT_EQ(audio_.calls[5], "create Кадры\\Кадр 1\\фон.mp3 loop") << "and the music started again";
}

TEST_F(ShowFrameTest, GarbageAndHugeValuesGiveDefaultsWithoutHarm) {
  std::string garbage;
  // 131 is odd, so the bytes run through all 256 values before they repeat, zeros and line ends
  // among them.
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
  folder_.Write("Кадры/Кадр 1/диалог.ini", garbage + W(u8"\r\n[диалог]\r\nдиалог=") + std::string(10 << 20, 'x'));
  StartFiveFrames();
  ASSERT_EQ(GoTo(1), "");
  // Ten megabytes of text are cut to 2047 characters. At 100 a line that is 20 full lines and one
  // of 47, hence the 21 lines of 16 pixels.
  EXPECT_EQ(Session().record.MessageText.size(), 2047u);
  EXPECT_EQ(Form1().Label1.Height(), 16 * 21);
  EXPECT_EQ(Session().record.AnswerTarget[0], -1);
}

}  // namespace
