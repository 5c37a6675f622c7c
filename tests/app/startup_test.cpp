/*
 * Starts the player on small game folders and checks what stands ready before the first frame: the
 * two windows, the frame list, the score labels, the messages and the first sounds. Each test
 * writes its files first and then calls Start, which reads them, so a file written later would not
 * shape the start. Results are read from Form1 and Form2 and from the messages and audio calls
 * recorded in the fixture. Some tests go on to show a frame or call FormActivate by hand, to see
 * how later steps look for the same files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/menu_pictures_ahead.h"
#include "app/player.h"
#include "game_fixture.h"
#include "platform/pictures/picture_file.h"

namespace {

using testing_support::GameTest;
using testing_support::W;

// Compared whole with the recorded message, so every letter counts.
const char* const kNoFrameList = "Проигрыватель не может нати файл со списком кадров, попробуйте создать его вручную!";

class StartupTest : public GameTest {};

TEST_F(StartupTest, TheMenuComesFirstAndThePlayerWindowWaitsHidden) {
  // Mixed line ends on purpose. A lone \r ends a line as \r\n does, so the two in a row give an
  // empty item between the neighbours. The leading tab stays in its item, and the line end at the
  // close adds no item: four in all.
  WriteText("Кадры.txt", u8"\tНачало\r\nЛес\r\rКонец\r\n");
  Start();
  EXPECT_TRUE(Form2().IsShown());
  EXPECT_FALSE(Form1().IsShown());
  EXPECT_EQ(Form1().ep.Items(), (std::vector<std::string>{W(u8"\tНачало"), W(u8"Лес"), "", W(u8"Конец")}));
  // No item is selected until a frame is shown.
  EXPECT_EQ(Form1().ep.ItemIndex(), -1);
  EXPECT_FALSE(Form1().Panel1.Visible());
  EXPECT_EQ(Form1().Bounds().w, 800);
  EXPECT_EQ(Form1().Bounds().h, 600);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(audio_.calls,
            (std::vector<std::string>{"open", "create " + folder_.path().native() + "/звуки/фон.mp3 loop"}))
      << "the device opens with the player window; the menu music, from the game folder, is the first sound";
}

TEST_F(StartupTest, MenuPicturesDecodedWhileTheDisplayOpensAreNotDecodedAgain) {
  WriteText("Кадры.txt", u8"a");
  WritePicture("меню/фон.jpg", 800, 600, 0x336699);
  WritePicture("меню/выход.jpg", 177, 25, 0x996633);
  WriteText("меню/продолжить.jpg", u8"no picture");
  std::this_thread::sleep_for(std::chrono::milliseconds(80));  // settled files are kept
  // The counter goes on through the whole process, so only the difference from here on tells about
  // this test.
  const uint64_t before = platform::PictureFilesDecoded();
  // The first call gives the decoding as something to run, and the second pair of parentheses runs
  // it here, before Start, so that its count can be read on the next line.
  app::MenuPicturesDecoding(folder_.path(), app::kPictureCacheBytes)();
  // Three files were written but two count: the damaged one is no decoded picture.
  EXPECT_EQ(platform::PictureFilesDecoded() - before, 2u);
  EXPECT_TRUE(messages_.empty()) << "a picture that fails ahead says nothing yet";
  Start();
  EXPECT_EQ(platform::PictureFilesDecoded() - before, 2u) << "the menu found its pictures ready";
  ASSERT_EQ(messages_.size(), 1u) << "the damaged picture fails in its step";
  EXPECT_NE(messages_[0].find("продолжить.jpg"), std::string::npos) << messages_[0];
}

TEST_F(StartupTest, AMissingOrEmptyFrameListIsReportedAndPlayGoesOnWithoutFrames) {
  // First an empty file, then a folder of the same name; both must lead to the same single
  // message.
  for (bool asFolder : {false, true}) {
    if (asFolder) folder_.MakeFolder("Кадры.txt");
    if (!asFolder) WriteText("Кадры.txt", u8"");
    Start();
    EXPECT_EQ(messages_, (std::vector<std::string>{kNoFrameList}));
    EXPECT_TRUE(Form1().ep.Items().empty());
    // Cleared for the next round, which again expects exactly one message. The player goes before
    // its files are removed, and remove_all takes the file as well as the folder.
    messages_.clear();
    player_.reset();
    std::filesystem::remove_all(folder_.path() / "Кадры.txt");
  }
}

TEST_F(StartupTest, TheSettingsShapeBothScoreLabels) {
  WriteText("Кадры.txt", u8"a");
  WriteText("Настройки.ini",
            u8"[вывод]\r\nочкитекст=Золото:\r\nочкицвет=255\r\nвыводочки=2\r\n[цвет]\r\nцвет фона=-16777211\r\n");
  Start();
  // The caption from the settings is followed by a space and the score, which starts at 0.
  EXPECT_EQ(Form2().Label5.Caption(), W(u8"Золото: 0"));
  // With the value 2 the score is shown in the player window and not in the menu, so exactly one
  // of the two labels is visible. The colour goes to both all the same.
  EXPECT_FALSE(Form2().Label5.Visible());
  EXPECT_TRUE(Form1().Label4.Visible());
  EXPECT_EQ(Form2().Label5.GetFont().colour, 255);
  EXPECT_EQ(Form1().Label4.GetFont().colour, 255);
  // One background colour reaches three pictures, in both windows; the negative number is passed
  // on as written.
  EXPECT_EQ(Form2().Image1.BackgroundColour(), -16777211);
  EXPECT_EQ(Form1().fon.BackgroundColour(), -16777211);
  EXPECT_EQ(Form1().Image2.BackgroundColour(), -16777211);
  EXPECT_EQ(State().scoreCaption, W(u8"Золото:"));
}

TEST_F(StartupTest, WithoutSettingsBothScoreLabelsAreBlack) {
  WriteText("Кадры.txt", u8"a");
  Start();
  // The caption and black are the defaults when there is no settings file, and the score then
  // shows in the menu.
  EXPECT_EQ(Form2().Label5.Caption(), W(u8"Очки: 0"));
  EXPECT_EQ(Form2().Label5.GetFont().colour, 0);
  EXPECT_EQ(Form1().Label4.GetFont().colour, 0);
  EXPECT_TRUE(Form2().Label5.Visible());
}

TEST_F(StartupTest, DebugModeShowsTheFrameListPanel) {
  WriteText("Кадры.txt", u8"a");
  // The program's name alone turns the panel on: the folder holds no other sign of debugging, and
  // the plain start of the first test leaves it hidden.
  Start("ИграОтладка.exe");
  EXPECT_TRUE(Form1().Panel1.Visible());
}

TEST_F(StartupTest, TheMenuActivationCheckClosesThePlayerWindowWithoutAFrameList) {
  WriteText("Кадры.txt", u8"a");
  WriteText("Переменные.txt", u8"");
  AddFrame("a");
  Start();
  // Showing a frame brings up the player window, which the activation check can then close. An
  // empty string means that the frame was shown without an error.
  ASSERT_EQ(ShowFrame(engine::ShowMode::smNewGame), "");
  // Drops the calls of the start and the frame, so that the comparison below sees those of the
  // activation alone.
  audio_.calls.clear();
  Form2().FormActivate();
  EXPECT_TRUE(Form1().IsShown()) << "the frame list is there";
  EXPECT_EQ(audio_.calls, (std::vector<std::string>{"stop 0"})) << "the menu click slot is stopped";
  std::filesystem::remove(folder_.path() / "Кадры.txt");
  Form2().FormActivate();
  EXPECT_FALSE(Form1().IsShown());
}

// Started from another folder, the player reads its frame list, settings and
// start-up music from its own folder, and everything else from the working
// directory.
TEST_F(StartupTest, TheGameFolderAndTheWorkingDirectoryEachServeTheirOwnFiles) {
  // Both folders get a frame list and settings with different contents, so each check below tells
  // which of the two was read.
  WriteText("Игра/Кадры.txt", u8"Первый\r\nВторой");
  WriteText("Игра/Настройки.ini", u8"[вывод]\r\nочкитекст=Игра:\r\n");
  WriteText("Работа/Кадры.txt", u8"Чужой");
  WriteText("Работа/Настройки.ini", u8"[вывод]\r\nочкитекст=Работа:\r\n");
  WriteText("Работа/Переменные.txt", u8"x");
  // The dialogue text is ?x?, which is replaced by the value of x. The label can read "из работы"
  // only if the frame's files came from the working directory.
  WriteText("Работа/Кадры/Первый/переменные.ini", u8"[x]\r\nзначение=из работы\r\nдействие=6\r\n");
  WriteText("Работа/Кадры/Первый/диалог.ini", u8"[диалог]\r\nдиалог=?x?\r\n");
  WritePicture("Работа/Кадры/Первый/фон.jpg", 800, 600, 0);
  WritePicture("Работа/Кадры/Первый/диалог.jpg", 800, 121, 0);
  // Must stand before Start, so that the player already runs with this as its working directory.
  testing_support::WorkingDirectory elsewhere(folder_.path() / "Работа");
  Start("Игра/kadry");
  EXPECT_EQ(Form1().ep.Items(), (std::vector<std::string>{W(u8"Первый"), W(u8"Второй")}));
  EXPECT_EQ(Form2().Label5.Caption(), W(u8"Игра: 0"));
  // Entry 0 is the opening of the device, so the menu music is entry 1.
  EXPECT_EQ(audio_.calls[1], "create " + (folder_.path() / "Игра").native() + "/звуки/фон.mp3 loop");
  ASSERT_EQ(ShowFrame(engine::ShowMode::smNewGame), "");
  EXPECT_EQ(Form1().Label1.Caption(), W(u8"из работы"));

  // The list that was read at the start goes first, to show that the check does not depend on it.
  std::filesystem::remove(folder_.path() / "Игра/Кадры.txt");
  Form2().FormActivate();
  EXPECT_TRUE(Form1().IsShown()) << "the activation check looks in the working directory";
  std::filesystem::remove(folder_.path() / "Работа/Кадры.txt");
  Form2().FormActivate();
  EXPECT_FALSE(Form1().IsShown());
}

}  // namespace
