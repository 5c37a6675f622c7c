// F12 in both windows: the window's picture in the user's pictures folder,
// and the line that says where, under a home folder of the test's own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "loop_wait.h"
#include "pixels.h"
#include "platform/controls/control.h"
#include "platform/controls/png_file.h"
#include "platform/text/cp1251.h"
#include "user_folders.h"

namespace {

using testing_support::GameTest;
using testing_support::Snapshot;
using testing_support::SurfacePtr;
using testing_support::TempFolder;
using testing_support::UserFoldersIn;
using testing_support::W;

// The line's panel, as a pixel reads it.
constexpr uint32_t kLineRgb = 0x202830;

// One of the two windows, and its screenshots.
struct Window {
  const char* name;
  platform::Form& form;
  ui::Screenshots& shots;
};

class ScreenshotTest : public GameTest {
 protected:
  // SDL counts these calls, so each test's SDL_InitSubSystem is matched by one SDL_QuitSubSystem
  // in the destructor.
  ScreenshotTest() : user_(home_.path()) { SDL_InitSubSystem(SDL_INIT_EVENTS); }
  ~ScreenshotTest() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  void SetUp() override {
    WriteText("Кадры.txt", u8"Начало\r\n");
    AddFrame("Начало", u8"[диалог]\r\nдиалог=Кадр с сообщением\r\n");
    Start();
    ASSERT_EQ(ShowFrame(engine::ShowMode::smNewGame), "");
  }

  // A test that loops over these runs the same checks in both windows; window.name in the messages
  // says which one failed.
  std::vector<Window> Windows() {
    return {{"the player window", Form1(), Form1().Shots()}, {"the menu", Form2(), Form2().Shots()}};
  }
  void F12(const Window& window) { window.form.KeyDown(platform::kKeyF12, false); }
  std::filesystem::path Folder() const { return home_.path() / "Pictures" / "kadry"; }
  // The pictures saved, in the order of their names.
  std::vector<std::filesystem::path> Saved() const {
    std::vector<std::filesystem::path> files;
    // With an error code given, a folder that does not exist yet yields an empty list instead of
    // an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
  }
  // Captions are in code page 1251, so they are converted before being compared with the UTF-8
  // literals here.
  std::string Line(const Window& window) { return platform::Cp1251ToUtf8(window.shots.Line().Caption()); }

  TempFolder home_;
  UserFoldersIn user_;
};

TEST_F(ScreenshotTest, F12SavesTheWindowAsDrawnAndSaysWhere) {
  const std::string game = folder_.path().filename().string();
  const std::regex name(game + R"(-\d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png)");
  for (const Window& window : Windows()) {
    // The player window's picture would otherwise still lie there for the menu's turn and break
    // the count of one.
    std::filesystem::remove_all(Folder());
    // Taken before F12, which puts up the line: the file must match the window without it, pixel
    // for pixel, and PNG loses nothing.
    const SurfacePtr before = Snapshot(window.form);
    F12(window);
    const std::vector<std::filesystem::path> saved = Saved();
    ASSERT_EQ(saved.size(), 1u) << window.name;
    EXPECT_TRUE(std::regex_match(saved[0].filename().string(), name)) << window.name << ": " << saved[0];
    const platform::SharedBitmap picture = platform::ReadPngFile(saved[0].string());
    ASSERT_NE(picture, nullptr) << window.name;
    ASSERT_EQ(picture->width, 800) << window.name;
    ASSERT_EQ(picture->height, 600) << window.name;
    EXPECT_EQ(testing_support::PixelsDiffering(*picture, before.get()), 0) << window.name;
    EXPECT_TRUE(window.shots.LineShown()) << window.name;
    EXPECT_EQ(Line(window), "Снимок экрана сохранён: ~/Pictures/kadry/" + saved[0].filename().string()) << window.name;
  }
}

TEST_F(ScreenshotTest, TheLineLiesAtTheBottomAboveEverythingAndIsInNoPicture) {
  for (const Window& window : Windows()) {
    std::filesystem::remove_all(Folder());
    F12(window);
    const std::filesystem::path first = Saved().at(0);
    const SurfacePtr shown = Snapshot(window.form);
    // Both points are in column 797, near the right edge of the 800 by 600 window: the line's
    // colour is at row 598 and not at row 300.
    EXPECT_EQ(testing_support::PixelAt(shown.get(), 797, 598), kLineRgb) << window.name << ": the line's panel";
    EXPECT_NE(testing_support::PixelAt(shown.get(), 797, 300), kLineRgb) << window.name << ": only at the bottom";
    F12(window);
    std::vector<std::filesystem::path> saved = Saved();
    ASSERT_EQ(saved.size(), 2u) << window.name << ": a second picture beside the first";
    // With the first one taken out, the newest is left whatever way the names sort.
    std::erase(saved, first);
    const std::string second = saved.at(0).stem().string();
    // Two presses may fall in different seconds, and then the names differ by their time. The
    // suffix is due only when the second name begins with the whole of the first.
    if (second.starts_with(first.stem().string())) {
      EXPECT_EQ(second, first.stem().string() + " (2)") << window.name << ": in the same second";
    }
    EXPECT_EQ(Line(window), "Снимок экрана сохранён: ~/Pictures/kadry/" + saved[0].filename().string())
        << window.name << ": the line names the newest";
    EXPECT_EQ(platform::ReadPngFile(first.string())->pixels, platform::ReadPngFile(saved[0].string())->pixels)
        << window.name << ": the line shown is not in the next picture";
  }
}

TEST_F(ScreenshotTest, TheLineGoesWhenItsTimeRunsOut) {
  for (const Window& window : Windows()) {
    // One millisecond keeps the wait short; it is set before F12 so that it applies to the line
    // F12 puts up. The line's going is awaited by running the event loop.
    window.shots.SetLineTime(std::chrono::milliseconds(1));
    F12(window);
    EXPECT_TRUE(window.shots.LineShown()) << window.name;
    EXPECT_TRUE(testing_support::DispatchUntil([&] { return !window.shots.LineShown(); })) << window.name;
  }
}

TEST_F(ScreenshotTest, GoesWhereTheDesktopsUserDirsSay) {
  // Written after SetUp has started the game, so the folder has to be looked up later than the
  // start.
  home_.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Изображения\"\n");
  F12(Windows()[0]);
  // A default directory_iterator is the end, so the distance is the number of files.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home_.path() / "Изображения" / "kadry"),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_TRUE(
      Line(Windows()[0])
          .starts_with("Снимок экрана сохранён: ~/Изображения/kadry/" + folder_.path().filename().string() + "-"))
      << Line(Windows()[0]);
}

TEST_F(ScreenshotTest, APicturesFolderThatCannotBeMadeIsSaidSo) {
  // A plain file stands where the folder's parent should be, so kadry cannot be made inside it.
  home_.Write("файл", "not a folder");
  home_.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/файл\"\n");
  for (const Window& window : Windows()) {
    F12(window);
    EXPECT_TRUE(window.shots.LineShown()) << window.name;
    // Only the beginning is compared; what follows the colon is left open.
    EXPECT_TRUE(Line(window).starts_with("Снимок экрана не сохранён: папка ~/файл/kadry не создана: "))
        << window.name << ": " << Line(window);
  }
  EXPECT_TRUE(messages_.empty()) << "no message box, only the line";
}

}  // namespace
