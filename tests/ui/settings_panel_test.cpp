// The player's settings by their keys in both windows: F2 shows them, the
// arrows change them and the game's sound takes the volumes at once; M
// mutes anywhere with a line that says so.
#include "ui/settings_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "platform/desktop/stage.h"
#include "platform/pictures/picture_cache.h"
#include "platform/text/cp1251.h"

namespace {

using Row = ui::SettingsPanel::Row;
using testing_support::GameTest;

std::string Utf8(const platform::Label& label) { return platform::Cp1251ToUtf8(label.Caption()); }

class SettingsPanelTest : public GameTest {
 protected:
  void SetUp() override {
    WriteText("Кадры.txt", u8"Пристань\r\n");
    AddFrame("Пристань", u8"[диалог]\r\nдиалог=Текст\r\n");
    Start();
  }
  // The display choice and the picture cache's bound are held by the platform and outlive a
  // window, so they are put back for the tests that follow.
  void TearDown() override {
    platform::ChooseDisplay({});
    platform::Pictures().SetByteBound(0);
  }
};

// The parameter chooses the window: true is the menu, Form2, and false the player window, Form1.
class SettingsInEachWindow : public SettingsPanelTest, public testing::WithParamInterface<bool> {
 protected:
  bool Menu() const { return GetParam(); }
  void Key(int key) {
    if (Menu()) {
      Form2().FormKeyDown(key);
    } else {
      Form1().FormKeyDown(key, false);
    }
  }
};

// Walks down the rows in order, Mute, Music, Sounds, full screen, Scale and PictureCache, and
// checks that the settings themselves have changed, not just the text shown. Each Down moves the
// mark by one, so a row put between these would shift the steps after it.
TEST_P(SettingsInEachWindow, TheArrowsChangeEachSetting) {
  const ui::SettingsPanel* panel = Menu() ? &Form2().SettingsShown() : &Form1().SettingsShown();
  const auto key = [this](int pressed) { Key(pressed); };
  key(platform::kKeyF2);
  ASSERT_TRUE(panel->Shown());
  EXPECT_EQ(panel->Marked(), Row::Mute);
  key(platform::kKeyReturn);
  EXPECT_TRUE(audio_.volumes.muted);
  EXPECT_EQ(Utf8(panel->Value(Row::Mute)), "да");
  key(platform::kKeyLeft);
  EXPECT_FALSE(audio_.volumes.muted) << "either arrow switches it";
  EXPECT_EQ(Utf8(panel->Value(Row::Mute)), "нет");
  key(platform::kKeyDown);
  EXPECT_EQ(Utf8(panel->Value(Row::Music)), "100 %");
  // A step is 10: two take 100 to 80, and of the three back up the last finds 100 reached and
  // changes nothing.
  key(platform::kKeyLeft);
  key(platform::kKeyLeft);
  EXPECT_EQ(audio_.volumes.music, 80) << "the music is quieter at once";
  EXPECT_EQ(Utf8(panel->Value(Row::Music)), "80 %");
  key(platform::kKeyRight);
  key(platform::kKeyRight);
  key(platform::kKeyRight);
  EXPECT_EQ(audio_.volumes.music, 100) << "no louder than the game's own";
  key(platform::kKeyDown);
  key(platform::kKeyLeft);
  EXPECT_EQ(audio_.volumes.sounds, 90);
  key(platform::kKeyDown);
  key(platform::kKeyRight);
  EXPECT_TRUE(platform::StageChoice().fullScreen);
  key(platform::kKeyLeft);
  EXPECT_FALSE(platform::StageChoice().fullScreen);
  key(platform::kKeyDown);
  key(platform::kKeyRight);
  EXPECT_EQ(platform::StageChoice().scale, 1.25) << "a step up from the 1x that suits the screen";
  // Return clears the chosen scale instead of stepping it, and nullopt stands for no choice.
  key(platform::kKeyReturn);
  EXPECT_EQ(platform::StageChoice().scale, std::nullopt) << "as the screen suits";
  key(platform::kKeyDown);
  key(platform::kKeyRight);
  // One step gives 16 megabytes, 16 * 1048576 = 16777216 bytes.
  EXPECT_EQ(platform::Pictures().ByteBound(), size_t{16} << 20);
  EXPECT_EQ(Utf8(panel->Value(Row::PictureCache)), "16 МБ");
  key(platform::kKeyUp);
  EXPECT_EQ(panel->Marked(), Row::Scale);
  key(platform::kKeyEscape);
  EXPECT_FALSE(panel->Shown());
  // With the panel closed, Down goes to the window and must not open it again.
  key(platform::kKeyDown);
  EXPECT_FALSE(panel->Shown()) << "the window's own keys again";
}

// Bool runs the test for false and for true; the lambda names the runs Player and Menu.
INSTANTIATE_TEST_SUITE_P(Windows, SettingsInEachWindow, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Menu" : "Player"; });

// A click on a row's arrows changes it, and marks the row.
TEST_F(SettingsPanelTest, TheArrowsAreClicked) {
  Form2().FormKeyDown(platform::kKeyF2);
  const ui::SettingsPanel& panel = Form2().SettingsShown();
  // FormPosition gives the label's corner in the form, and the small offset puts the press inside
  // it, so the test needs no fixed coordinates.
  const auto click = [this](const platform::Label& label) {
    const SDL_Point at = label.FormPosition();
    Form2().MouseDown(at.x + 2, at.y + 4, platform::MouseButton::Left, false);
    Form2().MouseUp(at.x + 2, at.y + 4, platform::MouseButton::Left);
  };
  // Two clicks at 10 each take the sounds from 100 to 80.
  click(panel.Arrow(Row::Sounds, -1));
  click(panel.Arrow(Row::Sounds, -1));
  EXPECT_EQ(audio_.volumes.sounds, 80);
  EXPECT_EQ(panel.Marked(), Row::Sounds);
  click(panel.Arrow(Row::Music, 1));
  EXPECT_EQ(audio_.volumes.music, 100) << "already the loudest";
  click(panel.Arrow(Row::Mute, 1));
  EXPECT_TRUE(audio_.volumes.muted);
  EXPECT_EQ(panel.Marked(), Row::Mute);
}

TEST_F(SettingsPanelTest, MMutesAnywhereAndTheLineSaysSo) {
  struct Case {
    const char* name;
    bool inPanel;
    bool menu;
  };
  for (const Case& c : {Case{"the menu", false, true}, Case{"the player window", false, false},
                        Case{"the panel over the menu", true, true}}) {
    // Each case must begin unmuted, for M only switches the state it finds.
    audio_.volumes = {};
    const auto key = [&](int pressed) {
      if (c.menu) {
        Form2().FormKeyDown(pressed);
      } else {
        Form1().FormKeyDown(pressed, false);
      }
    };
    if (c.inPanel) key(platform::kKeyF2);
    key('M');
    EXPECT_TRUE(audio_.volumes.muted) << c.name;
    const ui::WindowLine& line = c.menu ? Form2().Line() : Form1().Line();
    EXPECT_TRUE(line.Shown()) << c.name;
    EXPECT_EQ(Utf8(line.Text()), "Звук выключен (M – включить)") << c.name;
    key('M');
    EXPECT_FALSE(audio_.volumes.muted) << c.name;
    EXPECT_EQ(Utf8(line.Text()), "Звук включён") << c.name;
    if (c.inPanel) {
      EXPECT_TRUE(Form2().SettingsShown().Shown()) << c.name << ": M leaves the panel open";
      // The windows are shared by the cases, so the panel is closed again.
      key(platform::kKeyEscape);
    }
  }
}

}  // namespace
