// The player's own saves beside the game's one: slots written and loaded as
// the game's save is, listed newest first, and the automatic save made when
// the game is left.
#include "engine/save_slots.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_session.h"
#include "engine/headless_session.h"
#include "engine/saved_game.h"
#include "temp_folder.h"
#include "user_folders.h"

namespace {

using engine::GameSession;
using engine::HeadlessSession;
using engine::ShowMode;
using testing_support::TempFolder;
using testing_support::W;

// Three frames, the second with its own music and a variable set.
class SaveSlotsTest : public testing::Test {
 protected:
  // The session is built on the folder while that is still empty, so the files must all be written
  // before Start at the end.
  SaveSlotsTest() : user_(home_.path()) {
    Write(u8"Кадры.txt", u8"Пристань\r\nМаяк\r\nБерег\r\n");
    Write(u8"Переменные.txt", u8"деньги\r\n");
    for (const char8_t* frame : {u8"Пристань", u8"Маяк", u8"Берег"}) {
      const std::u8string folder = std::u8string(u8"Кадры/") + frame + u8"/";
      Write(folder + u8"фон.jpg", u8"picture");
      Write(folder + u8"диалог.ini", u8"[диалог]\r\nдиалог=" + std::u8string(frame) + u8"\r\nответ1=Дальше\r\n");
    }
    Write(u8"Кадры/Маяк/фон.mp3", u8"music");
    // Showing this frame leaves the variable at "40", which the tests below look for after a load.
    Write(u8"Кадры/Маяк/переменные.ini", u8"[деньги]\r\nдействие=6\r\nзначение=40\r\n");
    game_.Start();
  }
  void Write(const std::u8string& name, std::u8string_view text) {
    game_folder_.Write(std::filesystem::path(name), W(text));
  }
  // New game, then on to the frame at `line`, with the score given.
  void PlayTo(HeadlessSession& game, int line, int score) {
    game.Do([](GameSession& s) { s.NewGame(); });
    game.Do([line, score](GameSession& s) {
      for (int at = 1; at <= line; ++at) {
        s.SelectFrame(at);
        s.ShowFrame(ShowMode::smGoto);
      }
      // Set after the last frame is shown, so that nothing done on entering a frame can change it.
      s.state.score = score;
    });
  }

  // Members are built in this order: home_ must exist before user_ takes its path, and
  // game_folder_ before game_. They go in reverse, so the session ends before its folder does.
  TempFolder home_;
  testing_support::UserFoldersIn user_;
  TempFolder game_folder_;
  HeadlessSession game_{game_folder_.path()};
};

TEST_F(SaveSlotsTest, ASlotLoadsAsTheGamesSaveLoads) {
  PlayTo(game_, 1, 7);
  std::optional<engine::SaveSlot> slot;
  ASSERT_TRUE(game_.Do([&slot](GameSession& s) { slot = s.SaveToSlot(); }));
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->file.parent_path(), engine::SavesFolder(game_folder_.path()));
  // The view's log holds CP1251 text and the path is UTF-8, hence the conversion. Being the last
  // call, the picture is asked for after anything else the save asks of the view.
  EXPECT_EQ(game_.view.calls.back(), "keep picture " + platform::Utf8ToCp1251(slot->picture.filename().string()));
  EXPECT_TRUE(game_.messages.empty()) << "a slot is saved without a box";
  EXPECT_FALSE(std::filesystem::exists(game_folder_.path() / "игра.ini")) << "the game's own save stays as it was";

  // Played on, then the newest slot loaded (F9): as Load from that file.
  game_.Do([](GameSession& s) {
    // Frame, score and variable are all moved away from what was saved (1, 7 and "40"), so finding
    // them again below proves that they came from the slot.
    s.SelectFrame(2);
    s.ShowFrame(ShowMode::smGoto);
    s.state.score = 99;
    s.state.variables[0] = "0";
  });
  ASSERT_TRUE(game_.Do([](GameSession& s) { s.LoadNewestSlot(); }));
  const GameSession& s = game_.Session();
  EXPECT_EQ(s.frames.Index(), 1);
  EXPECT_EQ(s.state.score, 7);
  EXPECT_EQ(s.state.variables[0], "40");
  EXPECT_EQ(s.state.musicPath, W(u8"Кадры\\Маяк\\фон.mp3"));

  // The slot put in the place of the game's save loads with the game's Load.
  std::filesystem::copy_file(slot->file, game_folder_.path() / "игра.ini");
  // A second session on the same folder has played nothing, so its values can come only from the
  // copied file.
  HeadlessSession again(game_folder_.path());
  again.Start();
  ASSERT_TRUE(again.Do([](GameSession& g) { g.Load(); }));
  EXPECT_EQ(again.Session().frames.Index(), 1);
  EXPECT_EQ(again.Session().state.score, 7);
  EXPECT_EQ(again.Session().state.variables[0], "40");
  EXPECT_EQ(again.Session().state.musicPath, W(u8"Кадры\\Маяк\\фон.mp3"));
}

TEST_F(SaveSlotsTest, ASlotThatCannotBeLoadedIsRefusedAsTheSaveIs) {
  // Do returns true although a message is recorded: a refused load is told to the player and does
  // not count as a failed event.
  ASSERT_TRUE(game_.Do([](GameSession& s) { s.LoadNewestSlot(); }));
  EXPECT_EQ(game_.messages, std::vector<std::string>{W(u8"Сохранений нет: F5 сохраняет игру.")});
  std::optional<engine::SaveSlot> none;
  ASSERT_TRUE(game_.Do([&none](GameSession& s) { none = s.SaveToSlot(); }));
  EXPECT_FALSE(none) << "before the first frame there is nothing to save";
  EXPECT_TRUE(engine::ListSlots(game_folder_.path()).empty());

  PlayTo(game_, 2, 1);
  std::optional<engine::SaveSlot> slot;
  game_.Do([&slot](GameSession& s) { slot = s.SaveToSlot(); });
  ASSERT_TRUE(slot);
  const std::string whole = testing_support::ReadAll(slot->file);
  // Half the file is still listed as the newest slot, so the load reaches it and has to notice the
  // missing end itself.
  std::filesystem::resize_file(slot->file, whole.size() / 2);
  // The message from the empty list above is still held, and the comparison below expects exactly
  // one.
  game_.messages.clear();
  ASSERT_TRUE(game_.Do([](GameSession& s) { s.LoadNewestSlot(); }));
  EXPECT_EQ(game_.messages,
            std::vector<std::string>{W(u8"Сохранённая игра в файле ") + platform::Utf8ToCp1251(slot->file.string()) +
                                     W(u8" неполна. Игра не загружена.")});
}

TEST_F(SaveSlotsTest, LeavingTheGameSavesItAutomatically) {
  std::vector<GameSession::AutoSave> saved;
  // The session only hands the save over. Collecting it here, in place of writing it, lets the
  // test count the saves and look inside them.
  game_.Session().autoSave = [&saved](GameSession::AutoSave save) { saved.push_back(std::move(save)); };
  game_.Do([](GameSession& s) { s.Exit(); });
  EXPECT_TRUE(saved.empty()) << "no game begun, nothing to save";

  PlayTo(game_, 1, 3);
  game_.Do([](GameSession& s) { s.Escape(); });
  ASSERT_EQ(saved.size(), 1u) << "Escape to the menu";
  EXPECT_EQ(saved[0].frameIndex, 1);
  EXPECT_EQ(saved[0].state.score, 3);
  // Escape has already led to the menu, and leaving from there hands over a second save.
  game_.Do([](GameSession& s) { s.Exit(); });
  ASSERT_EQ(saved.size(), 2u) << "Exit";

  // The handed save carries its folder, frame and state, so it can be written without asking the
  // session for anything.
  engine::WriteAutoSave(saved[1].gameFolder, saved[1].frameIndex, saved[1].state);
  const std::vector<engine::SaveSlot> slots = engine::ListSlots(game_folder_.path());
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_TRUE(slots[0].automatic);
  EXPECT_EQ(slots[0].frameIndex, 1);
  EXPECT_EQ(slots[0].score, 3);
  EXPECT_FALSE(std::filesystem::exists(game_folder_.path() / "игра.ini")) << "the game's own save is not touched";
}

TEST_F(SaveSlotsTest, AHundredSlotsNewestFirstTheAutomaticOneBeforeThem) {
  PlayTo(game_, 0, 0);
  std::vector<std::filesystem::path> written;
  for (int i = 0; i < 100; ++i) {
    // The score marks the slot with its number, which the listing is checked against below.
    game_.Session().state.score = i;
    // The remainder keeps the frame index at 0, 1 or 2, within the three frames of the game.
    const engine::SaveSlot slot = engine::WriteSlot(game_folder_.path(), i % 3, game_.Session().state);
    // Each a second older than the next, as saves made during play are.
    const timespec times[2] = {{1'700'000'000 + i, 0}, {1'700'000'000 + i, 0}};
    // A hundred saves written in a moment could share a time. Setting both access and modification
    // time gives slot 0 the oldest and slot 99 the newest.
    ASSERT_EQ(::utimensat(AT_FDCWD, slot.file.c_str(), times, 0), 0);
    written.push_back(slot.file);
  }
  engine::WriteAutoSave(game_folder_.path(), 2, game_.Session().state);
  // It has the extension of a save but is a folder, so the listing must look at more than the
  // name.
  std::filesystem::create_directory(engine::SavesFolder(game_folder_.path()) / "folder.ini");

  const std::vector<engine::SaveSlot> slots = engine::ListSlots(game_folder_.path());
  ASSERT_EQ(slots.size(), 101u) << "a folder by a slot's name is none";
  EXPECT_TRUE(slots[0].automatic);
  // Entry 0 is the automatic save, so the others start at 1: entry 1 is save 99 and entry 100 is
  // save 0.
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(slots[static_cast<size_t>(i) + 1].score, 99 - i);
    EXPECT_EQ(slots[static_cast<size_t>(i) + 1].file, written[static_cast<size_t>(99 - i)]);
  }
  // Sorted only now, since the loop above needs the order of writing. std::unique compares
  // neighbours alone, so equal names must first be brought together.
  std::sort(written.begin(), written.end());
  EXPECT_EQ(std::unique(written.begin(), written.end()), written.end())
      << "saves in one second have names of their own";

  // Entry 1 is the newest of the player's own saves; without it 99 of them and the automatic one
  // remain.
  engine::RemoveSlot(slots[1]);
  EXPECT_EQ(engine::ListSlots(game_folder_.path()).size(), 100u);
}

}  // namespace
