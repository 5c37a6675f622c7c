// Live reload through the engine alone: the game's files changed on disk
// while a frame is on screen, as an author's editor changes them.
#include "engine/live_reload.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless_session.h"
#include "platform/files/folder_watch.h"
#include "platform/pictures/picture_batch.h"
#include "temp_folder.h"

namespace {

using engine::GameSession;
using engine::HeadlessSession;
using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::W;

const std::string kPicture = ReadAll(std::filesystem::path(KADRY_DEMO_DIR) / "Кадры/Пристань/фон.jpg");
const std::string kPanel = ReadAll(std::filesystem::path(KADRY_DEMO_DIR) / "Кадры/Пристань/диалог.jpg");

// The hall (music, on by its message to the room), the room (money 5 and
// a point when entered, its own music, a panel hidden and missing) and the
// yard (no background picture yet). Its pictures are decoded as the windows
// decode them, so a picture missing or broken fails as on screen.
class LiveReloadTest : public testing::Test {
 protected:
  LiveReloadTest() {
    Write("Кадры.txt", u8"Зал\r\nКомната\r\nДвор\r\n");
    Write("Переменные.txt", u8"деньги\r\n");
    for (const char* frame : {"Зал", "Комната", "Двор"})
      folder_.Write(std::string("Кадры/") + frame + "/диалог.jpg", kPanel);
    folder_.Write("Кадры/Зал/фон.jpg", kPicture);
    folder_.Write("Кадры/Комната/фон.jpg", kPicture);
    folder_.Write("Кадры/Зал/фон.mp3", "hall music");
    Write("Кадры/Зал/диалог.ini", u8"[диалог]\r\nдиалог=Зал\r\n[действия]\r\nдиалог=1\r\n");
    folder_.Write("Кадры/Комната/фон.mp3", "room music");
    std::filesystem::remove(folder_.path() / "Кадры/Комната/диалог.jpg");
    Write("Кадры/Комната/диалог.ini", kRoom);
    Write("Кадры/Комната/переменные.ini", u8"[деньги]\r\nдействие=2\r\nзначение=5\r\n");
    Write("Кадры/Комната/Глубина объектов.ini", u8"[Глубина объектов]\r\n1=label\r\n");
    Write("Кадры/Двор/диалог.ini", u8"[диалог]\r\nдиалог=Двор\r\n");
    // Listings read now count as settled: a change must still be seen.
    testing_support::AgeFolders(folder_.path());
    headless_.view.loadPictures = [](const std::vector<platform::HostFile>& files) {
      std::vector<std::exception_ptr> errors;
      for (platform::LoadedPicture& loaded : platform::LoadPictureFiles(files)) errors.push_back(loaded.error);
      return errors;
    };
    headless_.Start();
    // Watched from here on, as the player is from its start.
    watch_ = std::make_unique<platform::FolderWatch>();
    live_ = std::make_unique<engine::LiveReload>(headless_.Session(), *watch_);
  }

  static constexpr std::u8string_view kRoom =
      u8"[диалог]\r\nпоказывать=0\r\nдиалог=Денег ?деньги?\r\n[действия]\r\nочки=0\r\nдиалог=2\r\n";

  void Write(const std::string& name, std::u8string_view text) { folder_.Write(name, W(text)); }
  // As editors save: a new file beside, renamed over the old one.
  void Save(const std::string& name, std::u8string_view text) { SaveBytes(name, W(text)); }
  void SaveBytes(const std::string& name, const std::string& bytes) {
    folder_.Write(name + ".swp", bytes);
    std::filesystem::rename(folder_.path() / (name + ".swp"), folder_.path() / name);
  }
  GameSession& Session() { return headless_.Session(); }
  bool Do(const std::function<void(GameSession&)>& event) { return headless_.Do(event); }
  void EnterTheRoom() {
    ASSERT_TRUE(Do([](GameSession& s) { s.NewGame(); }));
    ASSERT_TRUE(Do([](GameSession& s) { s.MessageClick(); }));
    ASSERT_EQ(Session().frames.Index(), 1);
    ASSERT_EQ(Session().state.variables[0], "5");
    ASSERT_EQ(Session().state.score, 1);
  }

  // Waits for the watch to tell a change that calls for a reload; false
  // when none comes within a time no machine needs.
  bool ReloadCalledFor() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!live_->Gather()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd ready{watch_->Descriptor(), POLLIN, 0};
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    }
    return true;
  }
  // The changes told when the file system's calls that made them returned
  // (the kernel queues them then) call for no reload.
  bool NothingToReload() { return !live_->Gather(); }
  // The reload, its calls to the views alone kept; false when it failed.
  bool Reload() {
    headless_.view.calls.clear();
    headless_.messages.clear();
    return Do([this](GameSession&) { live_->Reload(); });
  }
  bool Called(const std::string& call) const { return std::ranges::count(headless_.view.calls, call) > 0; }
  bool CalledAny(const std::string& start) const {
    return std::ranges::any_of(headless_.view.calls,
                               [&start](const std::string& call) { return call.starts_with(start); });
  }
  const std::string& MessageText() const { return headless_.view.texts[1]; }

  TempFolder folder_;
  HeadlessSession headless_{folder_.path()};
  std::unique_ptr<platform::FolderWatch> watch_;
  std::unique_ptr<engine::LiveReload> live_;
};

TEST_F(LiveReloadTest, AnEditedFrameComesBackFromTheStateItWasEnteredWith) {
  EnterTheRoom();
  ASSERT_EQ(MessageText(), W(u8"Денег 5"));
  Session().state.variables[0] = "100";  // as a text object's click or a save would leave it
  Write("Кадры/Комната/диалог.ini", u8"[диалог]\r\nпоказывать=0\r\nдиалог=Теперь ?деньги?\r\n[действия]\r\nочки=0\r\n");
  ASSERT_TRUE(ReloadCalledFor());
  ASSERT_TRUE(Reload()) << headless_.messages.front();

  EXPECT_EQ(MessageText(), W(u8"Теперь 5")) << "the frame's 5 added once, to what there was when it was entered";
  EXPECT_EQ(Session().state.variables[0], "5");
  EXPECT_EQ(Session().state.score, 1) << "its point counted once";
  EXPECT_TRUE(headless_.view.score.ends_with(" 1")) << headless_.view.score;
  EXPECT_EQ(Session().frames.Index(), 1);
  ASSERT_EQ(Session().steps.Steps().size(), 2U) << "no new step";
  EXPECT_EQ(Session().steps.Steps().back().message, W(u8"Теперь 5")) << "the story so far tells the frame as it is";
  EXPECT_FALSE(CalledAny("stop frame music")) << "the room's music goes on";
  EXPECT_FALSE(CalledAny("play frame music"));
  EXPECT_TRUE(Called("play frame sound " + W(u8"Кадры\\Комната\\звук.mp3"))) << "a presentation plays its sound";

  ASSERT_TRUE(Do([](GameSession& s) { s.GoBack(); }));
  EXPECT_EQ(Session().frames.Index(), 0) << "back goes to the frame before, as before the edit";
}

// Every kind of file the frame reads: each change presents it again with
// what the file now says; and a change the frame does not read does not.
TEST_F(LiveReloadTest, EachFileTheFrameReadsBringsItBack) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> seen;
  };
  const Case cases[] = {
      {"the game's variable names", [this] { Save("Переменные.txt", u8"монеты\r\nденьги\r\n"); },
       [this] { return Session().state.variables[1] == "5" && Session().state.variables[0].empty(); }},
      {"its variables' file",
       [this] { Save("Кадры/Комната/переменные.ini", u8"[деньги]\r\nдействие=2\r\nзначение=7\r\n"); },
       [this] { return MessageText() == W(u8"Денег 7"); }},
      {"its background picture, replaced", [this] { SaveBytes("Кадры/Комната/фон.jpg", kPanel); },
       [this] { return Called("background " + W(u8"Кадры\\Комната\\фон.jpg")); }},
      {"a file it looked for and did not find, created",
       [this] { Write("Кадры/Комната/Текстовые_объекты.ini", u8"[0]\r\nактив=1\r\nтекст=Записка\r\n"); },
       [this] { return Called("create objects 1") && headless_.view.objects.at(0).look.text == W(u8"Записка"); }},
      {"a random list of its folder", [this] { Write("Кадры/Комната/Рандом_Диалог.txt", u8"Двор\r\n"); },
       [this] { return Called("text message " + W(u8"Денег 7")); }},
  };
  EnterTheRoom();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    ASSERT_TRUE(ReloadCalledFor());
    ASSERT_TRUE(Reload()) << headless_.messages.front();
    EXPECT_TRUE(c.seen());
    EXPECT_EQ(Session().steps.Steps().size(), 2U);
  }

  Write("Кадры/Комната/.диалог.ini.swp", u8"[диалог]\r\nдиалог=Черновик\r\n");
  Write("Кадры/Двор/диалог.ini", u8"[диалог]\r\nдиалог=Другой двор\r\n");
  Write("игра.ini", u8"[игра]\r\n");
  EXPECT_TRUE(NothingToReload()) << "an editor's scratch file, another frame's file, the saved game";
}

TEST_F(LiveReloadTest, TheFramesFolderIsWatchedWhileItIsOnScreen) {
  EnterTheRoom();
  const auto watched = [this](const char* frame) {
    const std::string folder = (folder_.path() / "Кадры" / frame).native();
    return std::ranges::count(watch_->Watched(), folder) > 0;
  };
  EXPECT_TRUE(watched("Комната"));
  EXPECT_FALSE(watched("Зал")) << "given up with the frame";
  ASSERT_FALSE(Do([](GameSession& s) { s.MessageClick(); })) << "the yard has no background picture";
  EXPECT_TRUE(watched("Двор")) << "what a frame that failed read is watched too";
  EXPECT_FALSE(watched("Комната"));
  Write("Кадры/Комната/диалог.ini", u8"[диалог]\r\nдиалог=Не на экране\r\n");
  EXPECT_TRUE(NothingToReload()) << "the room is no longer on screen";
}

TEST_F(LiveReloadTest, TheMusicStartsAgainOnlyWhenItsFileChanged) {
  EnterTheRoom();
  SaveBytes("Кадры/Комната/фон.mp3", "other room music");
  ASSERT_TRUE(ReloadCalledFor());
  ASSERT_TRUE(Reload()) << headless_.messages.front();
  EXPECT_TRUE(Called("stop frame music"));
  EXPECT_TRUE(Called("play frame music " + W(u8"Кадры\\Комната\\фон.mp3")));

  // Gone back to the hall, whose music the room had replaced.
  ASSERT_TRUE(Do([](GameSession& s) { s.GoBack(); }));
  Write("Кадры/Зал/диалог.ini", u8"[диалог]\r\nдиалог=Зал заново\r\n[действия]\r\nдиалог=1\r\n");
  ASSERT_TRUE(ReloadCalledFor());
  ASSERT_TRUE(Reload()) << headless_.messages.front();
  EXPECT_EQ(MessageText(), W(u8"Зал заново"));
  EXPECT_FALSE(CalledAny("stop frame music")) << "the hall's music goes on";
  EXPECT_FALSE(CalledAny("play frame music"));
}

TEST_F(LiveReloadTest, ABrokenDialogueShowsItsMessageAndTheMendedOneTheFrame) {
  EnterTheRoom();
  Save("Кадры/Комната/диалог.ini", u8"[диалог]\r\nпоказывать=1\r\nдиалог=Сломано\r\n");
  ASSERT_TRUE(ReloadCalledFor());
  EXPECT_FALSE(Reload()) << "the panel's picture is missing";
  ASSERT_EQ(headless_.messages.size(), 1U);
  EXPECT_NE(headless_.messages[0].find(W(u8"диалог.jpg")), std::string::npos) << headless_.messages[0];

  Save("Кадры/Комната/диалог.ini",
       u8"[диалог]\r\nпоказывать=0\r\nдиалог=Починено ?деньги?\r\n[действия]\r\nочки=0\r\n");
  ASSERT_TRUE(ReloadCalledFor());
  ASSERT_TRUE(Reload()) << headless_.messages.front();
  EXPECT_EQ(MessageText(), W(u8"Починено 5"));
  EXPECT_FALSE(headless_.view.dialoguePanelShown);
  EXPECT_EQ(Session().state.score, 1);
  EXPECT_EQ(Session().steps.Steps().size(), 2U);
  ASSERT_TRUE(Do([](GameSession& s) { s.GoBack(); }));
  EXPECT_EQ(Session().frames.Index(), 0);
}

// The yard has no background picture: entering it fails. Once the author
// adds the picture, the yard is shown, and it counts as a step as it would
// have, had it shown at once.
TEST_F(LiveReloadTest, AFrameThatFailedWhenEnteredIsShownOnceMended) {
  EnterTheRoom();
  ASSERT_FALSE(Do([](GameSession& s) { s.MessageClick(); }));
  ASSERT_EQ(Session().frames.Index(), 2);
  SaveBytes("Кадры/Двор/фон.jpg", kPicture);
  ASSERT_TRUE(ReloadCalledFor());
  ASSERT_TRUE(Reload()) << headless_.messages.front();
  EXPECT_EQ(MessageText(), W(u8"Двор"));
  EXPECT_EQ(Session().state.score, 1) << "from the state the yard was entered with";
  EXPECT_EQ(Session().steps.Steps().size(), 3U);
  ASSERT_TRUE(Do([](GameSession& s) { s.GoBack(); }));
  EXPECT_EQ(Session().frames.Index(), 1);
}

TEST_F(LiveReloadTest, TheFrameListReadAgainKeepsTheFrameWhileItsLineIsThere) {
  EnterTheRoom();
  Save("Кадры.txt", u8"Зал\r\nКомната\r\nДвор\r\nКухня\r\n");
  ASSERT_TRUE(ReloadCalledFor());
  ASSERT_TRUE(Reload()) << headless_.messages.front();
  EXPECT_EQ(Session().frames.Count(), 4);
  EXPECT_EQ(headless_.view.frameList.size(), 4U) << "the debug list shows it";
  EXPECT_EQ(Session().frames.Index(), 1);
  EXPECT_EQ(MessageText(), W(u8"Денег 5"));

  Save("Кадры.txt", u8"Зал\r\n");
  ASSERT_TRUE(ReloadCalledFor());
  EXPECT_FALSE(Reload());
  EXPECT_EQ(headless_.messages, std::vector<std::string>{"List index out of bounds (-1)"});
}

// Nothing is presented behind the menu; Continue presents the frame anew.
TEST_F(LiveReloadTest, AChangeWhileTheMenuIsShownWaitsForContinue) {
  EnterTheRoom();
  ASSERT_TRUE(Do([](GameSession& s) { s.Escape(); }));
  Write("Кадры/Комната/диалог.ini", u8"[диалог]\r\nпоказывать=0\r\nдиалог=После меню\r\n");
  EXPECT_TRUE(NothingToReload());
  ASSERT_TRUE(Do([](GameSession& s) { s.Continue(); }));
  EXPECT_EQ(MessageText(), W(u8"После меню"));
}

}  // namespace
