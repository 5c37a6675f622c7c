// The debug panel as the games' platform drew it, at the window's own size
// and scaled, and its frame list played by wheel, bar, keys and letters.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "pixels.h"
#include "platform/desktop/event_loop.h"

namespace {

using engine::ShowMode;
using testing_support::GameTest;
using testing_support::PixelAt;
using testing_support::W;

constexpr int kFrames = 40;  // more than the frame list's 34 lines show

// A game in debug mode: "Кадр 0" to "Кадр 37", then "Маяк" and "Лес".
class DebugPanelTest : public GameTest {
 protected:
  void SetUp() override {
    std::u8string list;
    for (int i = 0; i < kFrames; ++i) {
      const std::string name = i == kFrames - 2 ? "Маяк" : i == kFrames - 1 ? "Лес" : "Кадр " + std::to_string(i);
      const std::u8string name8(name.begin(), name.end());
      list += name8 + u8"\r\n";
      AddFrame(name, u8"[диалог]\r\nдиалог=" + name8 + u8"\r\n");
    }
    WriteText("Кадры.txt", list);
  }
  void StartInDebugMode() {
    Start("Кадры Отладка.exe");
    ASSERT_EQ(ShowFrame(ShowMode::smNewGame), "");
  }
  int Index() { return Session().frames.Index(); }
};

// What the panel shows, pixel by pixel: the panel's raised bevel, the two
// lists' sunken borders, the frame list's scroll bar and the teal splitter.
TEST_F(DebugPanelTest, ThePanelIsDrawnAsThePlatformDrewItAtScaleOneAndTwo) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  StartInDebugMode();
  struct Pixel {
    const char* what;
    int x, y;
    uint32_t colour;
  };
  const Pixel pixels[] = {
      {"the panel's bevel, light on the left", 0, 300, 0xFFFFFF},
      {"and on the top", 60, 0, 0xFFFFFF},
      {"dark on the right", 112, 300, 0xA0A0A0},
      {"and at the bottom", 60, 596, 0xA0A0A0},
      {"the frame list's border, its outer shadow", 1, 200, 0xA0A0A0},
      {"its inner dark shadow", 2, 200, 0x696969},
      {"its outer highlight at the bottom", 50, 447, 0xFFFFFF},
      {"its inner light at the bottom", 50, 446, 0xE3E3E3},
      {"the frame list's bar: the up arrow's button", 95, 4, 0xFFFFFF},
      {"its triangle", 101, 10, 0x000000},
      {"the bar's track below the thumb", 101, 400, 0xC8C8C8},
      {"the working list's border", 1, 500, 0xA0A0A0},
      {"the working list, white and without a bar", 101, 500, 0xFFFFFF},
      {"the splitter", 60, 595, 0x008080},
  };
  const auto shot = testing_support::Snapshot(Form1());
  for (const Pixel& p : pixels) EXPECT_EQ(PixelAt(shot.get(), p.x, p.y), p.colour) << p.what;

  Form1().SetZoom(2.0, false);
  platform::PaintChangedForms();
  SDL_Surface* window = SDL_GetWindowSurface(Form1().Window());
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->w, 1600);
  for (const Pixel& p : pixels) {
    for (const int d : {0, 1}) {
      EXPECT_EQ(PixelAt(window, 2 * p.x + d, 2 * p.y + d), p.colour) << p.what << ", at scale 2";
    }
  }
}

TEST_F(DebugPanelTest, TheSplitterShowsTheVerticalSplitCursor) {
  StartInDebugMode();
  EXPECT_EQ(Form1().ControlAt(60, 595), &Form1().Splitter2);
  EXPECT_EQ(Form1().Splitter2.GetCursor(), platform::Cursor::VerticalSplit);
}

// The frame list scrolls by the wheel, its bar and the keys, and a letter
// typed presents the next frame whose name starts with it.
TEST_F(DebugPanelTest, TheFrameListScrollsAndJumpsByTheFirstLetter) {
  StartInDebugMode();
  platform::ListBox& ep = Form1().ep;
  Form1().MouseMove(50, 100);
  Form1().MouseWheel(-1);
  EXPECT_EQ(ep.TopIndex(), 3);
  const SDL_Rect bar = ep.VerticalBar().Area();
  Form1().MouseDown(ep.FormPosition().x + bar.x + 8, ep.FormPosition().y + bar.y + bar.h - 4,
                    platform::MouseButton::Left);
  EXPECT_EQ(ep.TopIndex(), 4) << "the down arrow";
  EXPECT_EQ(Index(), 0) << "the bar presents nothing";

  Form1().SetFocus(&ep);
  Form1().KeyDown(platform::kKeyEnd, false);
  EXPECT_EQ(Index(), kFrames - 1);
  EXPECT_EQ(ep.TopIndex(), kFrames - 34);
  const struct {
    std::u8string_view typed;
    int frame;
    std::u8string_view message;
  } letters[] = {
      {u8"м", kFrames - 2, u8"Маяк"}, {u8"К", 0, u8"Кадр 0"}, {u8"к", 1, u8"Кадр 1"}, {u8"Л", kFrames - 1, u8"Лес"}};
  for (const auto& letter : letters) {
    Form1().TextTyped(std::string(letter.typed.begin(), letter.typed.end()));
    EXPECT_EQ(Index(), letter.frame) << W(letter.typed);
    EXPECT_EQ(Form1().Label1.Caption(), W(letter.message));
  }
}

// The player's own keys work while a debug list has the keyboard; the
// game's keys stay the list's.
TEST_F(DebugPanelTest, ThePlayersOwnKeysWorkOverTheLists) {
  StartInDebugMode();
  for (platform::ListBox* list : {&Form1().ep, &Form1().r}) {
    Form1().SetFocus(list);
    Form1().KeyDown(platform::kKeyF2, false);
    EXPECT_TRUE(Form1().SettingsShown().Shown());
    Form1().KeyDown(platform::kKeyF2, false);
    Form1().KeyDown(platform::kKeyF1, false);
    EXPECT_TRUE(Form1().HelpShown());
    Form1().KeyDown(platform::kKeyF1, false);
    Form1().KeyDown(platform::kKeyEscape, false);
    EXPECT_FALSE(Form2().IsShown()) << "Escape stays the list's: no menu";
    EXPECT_EQ(Index(), 0);
  }
}

}  // namespace
