/*
 * Checks that each setting comes from the ini file in the game folder or falls back to its
 * default: with no file, with every key given, and with values that do not parse.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

using testing_support::TempFolder;
using testing_support::W;

engine::Settings Read(const TempFolder& game) {
  engine::GameFiles files(game.path());
  return engine::ReadSettings(files);
}

TEST(Settings, AMissingFileGivesEveryDefault) {
  TempFolder game;
  const engine::Settings settings = Read(game);
  EXPECT_EQ(settings.scoreCaption, W(u8"Очки:"));
  EXPECT_EQ(settings.scoreColour, 0);
  EXPECT_TRUE(settings.showMenuScore);
  EXPECT_TRUE(settings.showPlayerScore);
  EXPECT_EQ(settings.backgroundColour, 0);
}

TEST(Settings, ReadsEveryKeyFromTheGameFolder) {
  TempFolder game;
  // File and section names stand in another letter case than in the last test and are found all
  // the same. A value of 2 hides the score just as 0 does.
  game.Write("настройки.INI", W(u8"[Вывод]\r\nочкитекст=Золото:\r\nочкицвет=255\r\nвыводочки=2\r\nвыводочки1=0\r\n"
                                u8"[цвет]\r\nцвет фона=-16777211\r\n"));
  const engine::Settings settings = Read(game);
  EXPECT_EQ(settings.scoreCaption, W(u8"Золото:"));
  EXPECT_EQ(settings.scoreColour, 255);
  EXPECT_FALSE(settings.showMenuScore);
  EXPECT_FALSE(settings.showPlayerScore);
  EXPECT_EQ(settings.backgroundColour, -16777211);
}

TEST(Settings, ValuesThatAreNotNumbersCountAsMissing) {
  TempFolder game;
  // 1.0 is no whole number, so the score stays shown, but $FF000005 does read: as a signed 32-bit
  // value it is -16777211.
  game.Write("Настройки.ini",
             W(u8"[вывод]\r\nочкицвет=red\r\nвыводочки=abc\r\nвыводочки1=1.0\r\n[цвет]\r\nцвет фона=$FF000005\r\n"));
  const engine::Settings settings = Read(game);
  EXPECT_EQ(settings.scoreColour, 0);
  EXPECT_TRUE(settings.showMenuScore);
  EXPECT_TRUE(settings.showPlayerScore);
  EXPECT_EQ(settings.backgroundColour, -16777211);
}

}  // namespace
