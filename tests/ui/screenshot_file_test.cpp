/*
 * Checks how ui::ScreenshotFile picks a file name from a folder, a game's path and a time. The
 * fixture fixes the time zone for each test and puts the old one back, and the instant is
 * constant, so the names expected can be written out in full.
 */
#include "ui/screenshot_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using testing_support::TempFolder;

// Local time is read in the time zone of the test's choosing.
class ScreenshotFileTest : public testing::Test {
 protected:
  ScreenshotFileTest() {
    if (const char* zone = std::getenv("TZ")) savedZone_ = zone;
    // POSIX turns the sign round: UTC-3 is three hours east, so 11:03:07 reads 14:03:07; tzset
    // makes the C library take up the change.
    setenv("TZ", "UTC-3", 1);
    tzset();
  }
  ~ScreenshotFileTest() override {
    if (savedZone_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", savedZone_.c_str(), 1);
    }
    tzset();
  }
  std::string Name(const std::filesystem::path& game) const {
    return ui::ScreenshotFile(folder_.path(), game, kWhen).filename().string();
  }

  // 2026-12-20 11:03:07 UTC, 14:03:07 three hours east.
  static constexpr std::time_t kWhen = 1'797'764'587;
  std::string savedZone_;
  TempFolder folder_;
};

TEST_F(ScreenshotFileTest, TheGamesNameAndTheLocalTimeWithoutColons) {
  struct Case {
    std::filesystem::path game;
    std::string expected;
  };
  // A trailing slash or dot must not lose the name, the characters ? : " * each become an
  // underscore, and the root, which has no name, gives kadry.
  const Case cases[] = {
      {"/игры/Маяк", "Маяк-2026-12-20 14-03-07.png"},
      {"/игры/Маяк/", "Маяк-2026-12-20 14-03-07.png"},
      {"/игры/Маяк/.", "Маяк-2026-12-20 14-03-07.png"},
      {"/игры/Что? Где: \"Когда\"*", "Что_ Где_ _Когда__-2026-12-20 14-03-07.png"},
      {"/", "kadry-2026-12-20 14-03-07.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(Name(c.game), c.expected) << c.game;
}

TEST_F(ScreenshotFileTest, OnesOfTheSameSecondAreNumbered) {
  const std::vector<std::string> expected = {"Маяк-2026-12-20 14-03-07.png", "Маяк-2026-12-20 14-03-07 (2).png",
                                             "Маяк-2026-12-20 14-03-07 (3).png"};
  for (const std::string& name : expected) {
    EXPECT_EQ(Name("Маяк"), name);
    // The name is only chosen, so the test makes the file that takes it.
    folder_.Write(name, "");
  }
  std::filesystem::remove(folder_.path() / expected[1]);
  // A check that follows links would call this name free.
  std::filesystem::create_symlink("nowhere", folder_.path() / expected[1]);
  EXPECT_EQ(Name("Маяк"), "Маяк-2026-12-20 14-03-07 (4).png") << "a link that leads nowhere is taken";
}

}  // namespace
