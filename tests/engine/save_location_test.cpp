// Where the save goes when the game folder takes no new file (a game
// installed system-wide, a read-only medium). A read-only folder stops only a
// user who is not root: as root, ctest runs these tests again as "nobody"
// (tests/support/as_other_user.sh).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/saved_game.h"
#include "platform/errors/error.h"
#include "temp_folder.h"

namespace {

using testing_support::TempFolder;
using testing_support::W;

class SaveLocationTest : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; run as another user";
    const char* saved = std::getenv("XDG_DATA_HOME");
    savedDataHome_ = saved ? saved : "";
    setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
  }
  void TearDown() override {
    ::chmod(game_.path().c_str(), 0755);
    if (savedDataHome_.empty()) {
      unsetenv("XDG_DATA_HOME");
    } else {
      setenv("XDG_DATA_HOME", savedDataHome_.c_str(), 1);
    }
  }
  void Save(int score) {
    state_.score = score;
    engine::WriteSavedGame(files_, 2, state_);
  }
  int LoadedScore() { return engine::ReadSavedGame(files_, state_).score; }
  std::filesystem::path UserSave() { return engine::UserSaveFile(files_).path; }
  void ReadOnlyGame() { ASSERT_EQ(::chmod(game_.path().c_str(), 0555), 0); }

  TempFolder game_;
  TempFolder data_;
  engine::GameFiles files_{game_.path()};
  engine::GameState state_;
  std::string savedDataHome_;
};

TEST_F(SaveLocationTest, AWritableSaveInAReadOnlyFolderIsRewrittenInPlace) {
  game_.Write("игра.ini", W(u8"[игра]\r\nрепа=1\r\n"));
  ReadOnlyGame();
  Save(7);
  EXPECT_EQ(LoadedScore(), 7);
  EXPECT_NE(testing_support::ReadAll(game_.path() / "игра.ini").find(W(u8"репа=7")), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(UserSave())) << "nothing in the user's folder";
}

TEST_F(SaveLocationTest, WithoutAWritableSaveTheUsersDataFolderKeepsIt) {
  for (const char* mode : {"no save", "a read-only save"}) {
    if (std::string(mode) == "a read-only save") {
      ::chmod(game_.path().c_str(), 0755);
      game_.Write("игра.ini", W(u8"[игра]\r\nрепа=1\r\n"));
      ::chmod((game_.path() / "игра.ini").c_str(), 0444);
      std::filesystem::remove_all(data_.path() / "kadry");
    }
    ReadOnlyGame();
    Save(9);
    EXPECT_TRUE(std::filesystem::exists(UserSave())) << mode;
    EXPECT_EQ(UserSave().parent_path().parent_path(), data_.path() / "kadry") << mode;
    EXPECT_TRUE(UserSave().parent_path().filename().string().starts_with(game_.path().filename().string() + "-"))
        << mode << ": " << UserSave();
    EXPECT_TRUE(engine::SavedGameExists(files_)) << mode;
    EXPECT_EQ(LoadedScore(), 9) << mode << ": Load reads the newer save";
  }
}

TEST_F(SaveLocationTest, NothingIsReportedSavedThatWasNot) {
  ReadOnlyGame();
  ASSERT_EQ(::chmod(data_.path().c_str(), 0555), 0);
  EXPECT_THROW(Save(3), platform::Error);
  EXPECT_FALSE(engine::SavedGameExists(files_));
  ::chmod(data_.path().c_str(), 0755);
}

// Games in folders of the same name keep their saves apart.
TEST(UserSaveFile, DependsOnTheWholePathOfTheGame) {
  TempFolder a, b;
  std::filesystem::create_directories(a.path() / "Маяк");
  std::filesystem::create_directories(b.path() / "Маяк");
  engine::GameFiles first(a.path() / "Маяк"), second(b.path() / "Маяк");
  EXPECT_NE(engine::UserSaveFile(first).path, engine::UserSaveFile(second).path);
  EXPECT_EQ(engine::UserSaveFile(first).path, engine::UserSaveFile(first).path);
}

}  // namespace
