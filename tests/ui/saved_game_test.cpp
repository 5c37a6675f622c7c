/*
 * Saves and loads through the menu's own click handlers and checks what игра.ini holds after a
 * save, what a load brings back, runs again or refuses, and where a save goes when the file may
 * not be written. Click runs one handler and turns a platform::Error into text, while the messages
 * shown to the player gather in messages_. The tests change the state of play directly between
 * clicks, so SetUp has the player started before they run. The last fixture starts it in the test
 * itself, because its leftover files must be there first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "game_fixture.h"
#include "platform/errors/error.h"
#include "platform/text/cp1251.h"

namespace {

using engine::ShowMode;
using testing_support::GameTest;
using testing_support::ReadAll;
using testing_support::W;

class SavedGameTest : public GameTest {
 protected:
  void SetUp() override {
    WriteText("Кадры.txt", u8"Кадр 0\r\nКадр 1\r\nКадр 2\r\n");
    WriteText("Переменные.txt", u8"деньги\r\nимя\r\nцвет");
    for (int i = 0; i < 3; ++i) AddFrame("Кадр " + std::to_string(i));
    Start();
  }
  // The bytes as stored, in 1251, so expected text with Cyrillic letters has to go through W.
  std::string SaveFile() { return ReadAll(folder_.path() / "игра.ini"); }
  // Label1Click starts a new game, Label2Click saves and Label3Click loads. A refusal told in a
  // message is no error here: Click still returns "", and the text is found in messages_.
  std::string Click(void (ui::TForm2::*handler)()) {
    try {
      (Form2().*handler)();
    } catch (const platform::Error& error) {
      return platform::Cp1251ToUtf8(error.what());
    }
    return "";
  }
};

TEST_F(SavedGameTest, SaveWritesTheStateOfPlayAndSaysSo) {
  // A section that the game knows nothing of stands in the file beforehand; the save must keep it,
  // and in its place before the new sections.
  WriteText("игра.ini", u8"[заметки]\r\nавтор=Я\r\n");
  Session().SelectFrame(2);
  ASSERT_EQ(ShowFrame(ShowMode::smGoto), "");
  State().score = 3;
  State().musicPath = W(u8"Кадры\\Кадр 1\\фон.мп3");
  State().variables[0] = "40";
  State().variables[2] = W(u8"красный");
  ASSERT_EQ(Click(&ui::TForm2::Label2Click), "");
  EXPECT_EQ(messages_, (std::vector<std::string>{"Игра успешно сохранена!"}));
  std::string expected =
      W(u8"[заметки]\r\nавтор=Я\r\n[игра]\r\nсохранение=2\r\nрепа=3\r\nфоновая мелодия=Кадры\\Кадр "
        u8"1\\фон.мп3\r\n[Переменные]\r\n");
  // All the numbers from 0 to 100 are written, though only three variables are named. An unset one
  // gives a line with nothing after the sign, such as "1=".
  for (int i = 0; i <= 100; ++i) {
    expected += std::to_string(i) + "=" + (i == 0 ? "40" : i == 2 ? W(u8"красный") : "") + "\r\n";
  }
  EXPECT_EQ(SaveFile(), expected);
}

TEST_F(SavedGameTest, SaveBeforeAnyGameWritesNoFrame) {
  ASSERT_EQ(Click(&ui::TForm2::Label2Click), "");
  // No frame has been selected yet, so the index is -1 and is saved as it stands. Only the
  // beginning of the file is compared; the variables follow it.
  EXPECT_TRUE(SaveFile().starts_with(W(u8"[игра]\r\nсохранение=-1\r\nрепа=0\r\nфоновая мелодия=\r\n")));
}

TEST_F(SavedGameTest, LoadResumesTheSavedFrameWithItsScoreMusicAndVariables) {
  // Loading shows Frame 1 again, and with it this action: the saved 40 comes back first and the
  // action's value of 1 then makes it 41.
  WriteText("Кадры/Кадр 1/переменные.ini", u8"[деньги]\r\nзначение=1\r\nдействие=2\r\n");
  WriteText("Кадры/Кадр 1/диалог.ini", u8"[действия]\r\nочки=0\r\n");
  WriteText("игра.ini",
            u8"[игра]\r\nсохранение=1\r\nрепа=3\r\nфоновая мелодия=Кадры\\Кадр 0\\фон.mp3\r\n"
            u8"[Переменные]\r\n0=40\r\n1= Ира \r\n");
  // The file below has keys 0 and 1 only, so this value must live through the load.
  State().variables[2] = W(u8"синий");
  ASSERT_EQ(Click(&ui::TForm2::Label3Click), "");
  EXPECT_EQ(Session().frames.Index(), 1);
  EXPECT_EQ(State().score, 3) << "the frame's own score change is not applied again";
  EXPECT_EQ(State().variables[0], "41") << "the frame's actions run once more";
  EXPECT_EQ(State().variables[1], W(u8"Ира")) << "blanks around a value do not come back";
  EXPECT_EQ(State().variables[2], W(u8"синий")) << "a key the file lacks keeps the present value";
  EXPECT_EQ(State().musicPath, W(u8"Кадры\\Кадр 0\\фон.mp3"));
  EXPECT_TRUE(Form1().IsShown());
}

TEST_F(SavedGameTest, SaveThenNewGameThenLoadBringsTheSaveBack) {
  ASSERT_EQ(ShowFrame(ShowMode::smNewGame), "");
  Session().SelectFrame(2);
  ASSERT_EQ(ShowFrame(ShowMode::smGoto), "");
  State().variables[5] = "x";
  State().score = 7;
  ASSERT_EQ(Click(&ui::TForm2::Label2Click), "");
  ASSERT_EQ(Click(&ui::TForm2::Label1Click), "");
  // Proves that the new game cleared the variable, so that the "x" after the load can only have
  // come from the file. Variable 5 has no name in the list and is saved all the same.
  EXPECT_EQ(State().variables[5], "");
  ASSERT_EQ(Click(&ui::TForm2::Label3Click), "");
  EXPECT_EQ(Session().frames.Index(), 2);
  EXPECT_EQ(State().score, 7);
  EXPECT_EQ(State().variables[5], "x");
}

TEST_F(SavedGameTest, ASaveWithoutItsKeysResumesTheSecondFrame) {
  // The file exists, so the load isn't refused. With no сохранение key the frame index falls back
  // to 1, which is the second line, and the score to 0.
  WriteText("игра.ini", u8"[заметки]\r\n");
  ASSERT_EQ(Click(&ui::TForm2::Label3Click), "");
  EXPECT_EQ(Session().frames.Index(), 1);
  EXPECT_EQ(State().score, 0);
}

// The name becomes the end of the test's name, for which GoogleTest takes only letters, digits and
// underscores.
struct Refusal {
  const char* name;
  std::u8string_view save;  // empty: no "игра.ini" at all
  const char* message;
};

// A refused load changes nothing: the state stays, no window changes, and the
// menu music that was playing plays on.
class RefusedLoadTest : public SavedGameTest, public testing::WithParamInterface<Refusal> {
 protected:
  void SetUp() override {
    // Has to exist before SavedGameTest::SetUp starts the player: the recording output gives no
    // stream for a missing file, and there would be no menu music to leave playing.
    WriteText("звуки/фон.mp3", u8"music");
    SavedGameTest::SetUp();
  }
};

TEST_P(RefusedLoadTest, SaysWhyAndChangesNothing) {
  if (!GetParam().save.empty()) WriteText("игра.ini", GetParam().save);
  State().score = 2;
  State().variables[0] = "7";
  // A copy of the whole record; if it is equal afterwards, the load neither stopped a sound nor
  // asked for one.
  const std::vector<std::string> soundsBefore = audio_.calls;
  ASSERT_EQ(Click(&ui::TForm2::Label3Click), "");
  EXPECT_EQ(messages_, (std::vector<std::string>{GetParam().message}));
  EXPECT_EQ(State().score, 2);
  EXPECT_EQ(State().variables[0], "7");
  EXPECT_EQ(Session().frames.Index(), -1);
  EXPECT_FALSE(Form1().IsShown());
  EXPECT_EQ(audio_.calls, soundsBefore) << "the menu music plays on";
}

// The file counts frames from 0 and the message from 1: a saved 3 is told as frame 4, while the
// list ends at index 2. For 2147483647 the number told is 2147483648, one more than a 32-bit int
// can hold, so the sum needs a wider type.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLoadTest,
    testing::Values(Refusal{"NoSavedGame", u8"", "Сохранённой игры нет."},
                    Refusal{
                        "FrameBeyondTheListCountedFromOne", u8"[игра]\r\nсохранение=3\r\nрепа=9\r\n",
                        "Сохранённая игра продолжается с кадра 4, а в списке кадров их всего 3. Игра не загружена."},
                    Refusal{"TheLastFrameNumberThereIs", u8"[игра]\r\nсохранение=2147483647\r\n",
                            "Сохранённая игра продолжается с кадра 2147483648, а в списке кадров их всего 3. Игра не "
                            "загружена."}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A read-only save keeps its content, as on the games' platform; the save
// goes to the user's data folder instead, and Load takes it from there.
TEST_F(SavedGameTest, ASaveThatMayNotBeWrittenStaysAndTheUsersFolderTakesTheNew) {
  testing_support::TempFolder data;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Copied at once, as setenv may make the pointer from getenv invalid. Unset and empty look the
  // same from here on, and both end as unset.
  const std::string savedDataHome = dataHome ? dataHome : "";
  setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  ASSERT_EQ(ShowFrame(ShowMode::smNewGame), "");
  WriteText("игра.ini", u8"[игра]\r\nсохранение=0\r\n");
  const std::string before = SaveFile();
  ::chmod((folder_.path() / "игра.ini").c_str(), 0444);
  State().score = 5;
  EXPECT_EQ(Click(&ui::TForm2::Label2Click), "");
  EXPECT_EQ(messages_, (std::vector<std::string>{"Игра успешно сохранена!"}));
  EXPECT_EQ(SaveFile(), before);
  // Set to 0 so that the 5 can only come from the load; the read-only file in the game folder has
  // no score at all.
  State().score = 0;
  EXPECT_EQ(Click(&ui::TForm2::Label3Click), "");
  EXPECT_EQ(State().score, 5) << "Load takes the newer save, from the user's folder";
  if (savedDataHome.empty()) {
    unsetenv("XDG_DATA_HOME");
  } else {
    setenv("XDG_DATA_HOME", savedDataHome.c_str(), 1);
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    EXPECT_FALSE(entry.path().filename().native().starts_with("игра.ini.")) << "no temporary file is left";
  }
}

// Derives from GameTest and not from SavedGameTest, whose SetUp would start the player before the
// leftover files are there.
class StartAfterACutSaveTest : public GameTest {};

// A save cut short by the player's end left its temporary file beside the
// save: the next start removes it, and a live process's save under way keeps
// its own.
TEST_F(StartAfterACutSaveTest, ThePlayerStartsByRemovingWhatASaveCutShortLeft) {
  WriteText("Кадры.txt", u8"Кадр 0\r\n");
  AddFrame("Кадр 0");
  // Gets the number of a process that has surely ended: the child leaves at once and waitpid
  // collects it. It leaves by _exit, which runs no destructors or exit handlers, so the child
  // doesn't clean up what still belongs to the test.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::string left = std::string("игра.ini.new-").append(std::to_string(ended)).append("-1");
  // The parent process is alive while the test waits under it, so its number makes the second file
  // look like a save still being written. The two names differ in that number alone, which is thus
  // what decides between them.
  const std::string underWay = std::string("игра.ini.new-").append(std::to_string(::getppid())).append("-1");
  for (const std::string& name : {left, underWay}) WriteText(name, u8"[игра]\r\nрепа=5\r\n");
  Start();
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / left));
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / underWay));
}

}  // namespace
