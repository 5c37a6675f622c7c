// The player's own saves by their keys: F5 keeps a slot with a picture of
// its frame, F9 brings the newest back, F6 lists them over the window with
// their pictures, and the panel's keys load and remove them.
#include "ui/saves_panel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/save_slots.h"
#include "game_fixture.h"
#include "pixels.h"
#include "platform/pictures/picture_file.h"
#include "user_folders.h"

namespace {

using engine::ShowMode;
using testing_support::GameTest;
using testing_support::W;

// The three frames are filled with one colour each, so a single pixel of a slot's picture tells
// which frame was saved.
class SavesPanelTest : public GameTest {
 protected:
  // The list's order gives the indexes the tests use: Пристань is 0 and red, Маяк 1 and green,
  // Берег 2 and blue.
  void SetUp() override {
    WriteText("Кадры.txt", u8"Пристань\r\nМаяк\r\nБерег\r\n");
    WritePicture("Кадры/Пристань/фон.jpg", 800, 600, 0xFF0000);
    WritePicture("Кадры/Маяк/фон.jpg", 800, 600, 0x00FF00);
    WritePicture("Кадры/Берег/фон.jpg", 800, 600, 0x0000FF);
    for (const char* frame : {"Пристань", "Маяк", "Берег"}) AddFrame(frame, u8"[диалог]\r\nдиалог=Текст\r\n");
    Start();
  }
  void Go(int line) {
    Session().SelectFrame(line);
    ASSERT_EQ(ShowFrame(ShowMode::smGoto), "");
  }
  void Key(int key) { Form1().FormKeyDown(key, false); }

  // home_ stands before user_ because members are built in this order and user_ takes its path.
  testing_support::TempFolder home_;
  testing_support::UserFoldersIn user_{home_.path()};
};

// Saves at frame 1 with score 5, moves on to frame 2 with score 9, and expects F9 to undo both
// changes.
TEST_F(SavesPanelTest, F5KeepsTheFrameF9BringsItBack) {
  Session().NewGame();
  Go(1);
  State().score = 5;
  Key(platform::kKeyF5);
  const std::vector<engine::SaveSlot> slots = engine::ListSlots(folder_.path());
  ASSERT_EQ(slots.size(), 1u);
  const platform::SharedBitmap picture = platform::DecodeJpeg(testing_support::ReadAll(slots[0].picture), "picture");
  ASSERT_NE(picture, nullptr) << "the slot's picture lies beside it";
  EXPECT_EQ(picture->width, ui::kSavePictureWidth);
  // JPEG does not keep colours exactly, so the green is compared with Near; the mask drops the
  // byte above the three colours.
  EXPECT_TRUE(testing_support::Near(picture->At(80, 20) & 0xFFFFFF, 0x00FF00)) << std::hex << picture->At(80, 20);

  Go(2);
  State().score = 9;
  Key(platform::kKeyF9);
  EXPECT_EQ(Session().frames.Index(), 1);
  EXPECT_EQ(State().score, 5);
  EXPECT_TRUE(messages_.empty());
}

// Makes three slots, newest first in the list: the automatic one of Берег, Берег by F5, and
// Пристань.
TEST_F(SavesPanelTest, ThePanelListsLoadsAndRemoves) {
  Session().NewGame();
  Key(platform::kKeyF5);  // Пристань, the oldest
  Go(2);
  Key(platform::kKeyF5);  // Берег
  Session().Escape();     // the automatic save, written on a thread of its own
  // The newest slot comes first, so the automatic save has arrived once slot 0 says it is
  // automatic; counting rows before that could find only two.
  const auto automatic = [this] {
    const std::vector<engine::SaveSlot> slots = engine::ListSlots(folder_.path());
    return !slots.empty() && slots[0].automatic;
  };
  while (!automatic()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  Form2().FormKeyDown(platform::kKeyF6, false);
  const ui::SavesPanel& panel = Form2().Saves();
  ASSERT_TRUE(panel.Shown()) << "F6 in the menu";
  ASSERT_EQ(panel.Slots().size(), 3u);
  EXPECT_EQ(panel.RowTitle(0).Caption(), W(u8"Автосохранение: Берег")) << "where Escape left the game";
  EXPECT_EQ(panel.RowTitle(1).Caption(), W(u8"Берег"));
  EXPECT_EQ(panel.RowTitle(2).Caption(), W(u8"Пристань"));
  ASSERT_NE(panel.RowPicture(1).GetPicture(), nullptr);
  EXPECT_TRUE(testing_support::Near(panel.RowPicture(1).GetPicture()->At(80, 20) & 0xFFFFFF, 0x0000FF));

  // From the top of three rows two steps down reach the last, Пристань.
  Form2().FormKeyDown(platform::kKeyDown, false);
  Form2().FormKeyDown(platform::kKeyDown, false);
  Form2().FormKeyDown(platform::kKeyDelete, false);
  EXPECT_FALSE(panel.Question().Caption().empty()) << "Delete asks first";
  // Up answers the pending question with no, so the slot stays and the next Delete has to ask anew
  // before a further one removes it.
  Form2().FormKeyDown(platform::kKeyUp, false);
  EXPECT_EQ(panel.Slots().size(), 3u) << "another key says no";
  Form2().FormKeyDown(platform::kKeyDown, false);
  Form2().FormKeyDown(platform::kKeyDelete, false);
  Form2().FormKeyDown(platform::kKeyDelete, false);
  EXPECT_EQ(panel.Slots().size(), 2u) << "Delete again removes it";
  EXPECT_EQ(engine::ListSlots(folder_.path()).size(), 2u);

  // The slots left after Пристань goes are both of Берег, frame 2, so Return must lead to index 2
  // from either row.
  Form2().FormKeyDown(platform::kKeyUp, false);
  Form2().FormKeyDown(platform::kKeyReturn, false);
  EXPECT_FALSE(panel.Shown());
  EXPECT_EQ(Session().frames.Index(), 2) << "Return loads the slot marked";
  EXPECT_TRUE(Form1().IsShown() || Session().Player().PlayerShown());

  Key(platform::kKeyF6);
  EXPECT_TRUE(Form1().Saves().Shown()) << "F6 in the player window";
  Key(platform::kKeyEscape);
  EXPECT_FALSE(Form1().Saves().Shown()) << "Escape closes the panel, not the game";
  EXPECT_TRUE(Session().Player().PlayerShown());
}

}  // namespace
