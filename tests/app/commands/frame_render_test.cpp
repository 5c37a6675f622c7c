// Frames presented with no display and written to PNG: the same pixels as
// the player window shows, whichever frame, variables and score.
#include "app/commands/frame_render.h"

#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"
#include "pixels.h"
#include "platform/controls/png_file.h"

namespace {

using engine::ShowMode;
using testing_support::GameTest;
using testing_support::PixelAt;

// MakeGame writes the game into folder_, so a test calls it before it makes a renderer or starts
// the player.
class FrameRenderTest : public GameTest {
 protected:
  // Two frames; the second has pictures, a text showing a variable and the
  // score, and a scene object.
  void MakeGame() {
    // The tab after the second name is no part of it: FindFrame still matches the name, and
    // FrameName(1) gives it back without the tab.
    WriteText("Кадры.txt", u8"Начало\r\nПристань\t\r\n");
    WriteText("Переменные.txt", u8"монеты\r\n");
    WriteText("Настройки.ini", u8"[вывод]\r\nвыводочки1=1\r\n");
    AddFrame("Начало");
    WritePicture("Кадры/Пристань/фон.jpg", 800, 600, 0x3070B0);
    WriteText("Кадры/Пристань/Глубина объектов.ini", u8"[Глубина объектов]\r\n1=image\r\n");
    WriteText("Кадры/Пристань/Графические_объекты.ini", u8"[0]\r\nактив=1\r\nx=100\r\ny=100\r\nw=80\r\nh=60\r\n");
    WritePicture("Кадры/Пристань/Изображение_0.jpg", 40, 30, 0xE0E020);
    AddFrame("Пристань", u8"[диалог]\r\nдиалог=У вас ?монеты? монет.\r\nответ1=Дальше\r\n[действия]\r\nочки=0\r\n");
  }
  std::filesystem::path Png() { return folder_.path() / "frame.png"; }
};

TEST_F(FrameRenderTest, TheFileHoldsTheWindowsPixels) {
  MakeGame();
  {
    // The block ends the renderer's life before Start() brings up the player, so the two never
    // overlap.
    app::FrameRenderer renderer(folder_.path());
    // The list spells the variable "монеты"; no complaint about "Монеты" means that the case of
    // its letters does not matter.
    EXPECT_TRUE(renderer.Render(1, {{{"Монеты", "7"}}, 4}).empty());
    renderer.Write(Png());
  }
  Start();
  ASSERT_TRUE(Session().variables.SetVariable(platform::Win1251(u8"монеты"), "7"));
  State().score = 4;
  Session().SelectFrame(1);
  ASSERT_EQ(ShowFrame(ShowMode::smGoto), "");
  // Two pictures can be equal and both wrong, so the text itself is checked: ?монеты? has become
  // 7.
  ASSERT_EQ(Form1().Label1.Caption(), platform::Win1251(u8"У вас 7 монет."));
  const auto shot = testing_support::Snapshot(Form1());

  const platform::SharedBitmap picture = platform::ReadPngFile(Png().string());
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->width, shot->w);
  ASSERT_EQ(picture->height, shot->h);
  EXPECT_EQ(testing_support::PixelsDiffering(*picture, shot.get()), 0);
  // The point lies inside the object, which covers x from 100 to 180 and y from 100 to 160. The
  // mask drops the top byte and keeps the 24 bits of colour.
  EXPECT_EQ(picture->At(120, 120) & 0xFFFFFFu, PixelAt(shot.get(), 120, 120)) << "the object";
}

TEST_F(FrameRenderTest, FramesAreFoundByNameOrLine) {
  MakeGame();
  app::FrameRenderer renderer(folder_.path());
  struct Case {
    const char* given;
    std::optional<int> line;
  };
  // Lines count from 0, so in a list of two frames "1" is the last and "2" is already past the
  // end. A name matches whatever the case of its letters.
  const Case cases[] = {{"Начало", 0},        {"пристань", 1},        {"1", 1},          {"0", 0}, {"2", std::nullopt},
                        {"-1", std::nullopt}, {"Маяк", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(renderer.FindFrame(c.given), c.line) << c.given;
  EXPECT_EQ(renderer.FrameName(1), "Пристань");
}

TEST_F(FrameRenderTest, WhatThePlayerWouldSayIsToldAndThePictureWrittenAllTheSame) {
  MakeGame();
  std::filesystem::remove(folder_.path() / "Кадры/Пристань/фон.jpg");
  app::FrameRenderer renderer(folder_.path());
  // The unknown variable is told of first and the missing background second; neither keeps Write
  // from making the file.
  const std::vector<std::string> said = renderer.Render(1, {{{"золото", "1"}}, {}});
  renderer.Write(Png());
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "no variable is named \"золото\" in the variable list");
  EXPECT_NE(said[1].find("фон.jpg"), std::string::npos) << said[1];
  EXPECT_TRUE(std::filesystem::exists(Png()));
}

}  // namespace
