// Where the save goes when it cannot go into the game folder (a game
// installed system-wide, a read-only medium, a full disk, a planted link).
// Permissions stop only a user who is not root: as root, ctest runs these
// tests again as "nobody" (tests/support/as_other_user.sh), with a small disk
// of their own to fill (tests/support/with_small_disk.sh).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/saved_game.h"
#include "platform/errors/error.h"
#include "temp_folder.h"

namespace {

using testing_support::TempFolder;
using testing_support::W;

// A game with its folder, the user's data folder, and a file outside both.
class SaveScene {
 public:
  SaveScene() {
    const char* saved = std::getenv("XDG_DATA_HOME");
    savedDataHome_ = saved ? saved : "";
    setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
    outside_.Write("чужой.ini", kOutsideText);
  }
  ~SaveScene() {
    ::chmod(gameFolder_.c_str(), 0755);
    ::chmod(data_.path().c_str(), 0755);
    if (savedDataHome_.empty()) {
      unsetenv("XDG_DATA_HOME");
    } else {
      setenv("XDG_DATA_HOME", savedDataHome_.c_str(), 1);
    }
  }
  SaveScene(const SaveScene&) = delete;
  SaveScene& operator=(const SaveScene&) = delete;

  void Save(int score) {
    state_.score = score;
    engine::WriteSavedGame(*files_, 2, state_);
  }
  int LoadedScore() { return engine::ReadSavedGame(*files_, state_).score; }
  bool SaveExists() { return engine::SavedGameExists(*files_); }
  std::filesystem::path UserSave() { return engine::UserSaveFile(*files_).path; }
  std::string UserSaveName() { return engine::UserSaveFile(*files_).name; }
  std::filesystem::path GameSave() const { return gameFolder_ / "игра.ini"; }
  std::filesystem::path Outside() const { return outside_.path() / "чужой.ini"; }

  void ReadOnlyGame() { ASSERT_EQ(::chmod(gameFolder_.c_str(), 0555), 0); }
  void ReadOnlyUserData() { ASSERT_EQ(::chmod(data_.path().c_str(), 0555), 0); }
  void OldSave() { ASSERT_NO_THROW(Save(1)); }
  void LinkToOutside() const { std::filesystem::create_symlink(Outside(), GameSave()); }
  void LinkToItself() const { std::filesystem::create_symlink("игра.ini", GameSave()); }
  void FolderAsSave() const { std::filesystem::create_directory(GameSave()); }
  void GameOnTheSmallDisk() {
    onDisk_ = std::make_unique<TempFolder>(std::getenv("KADRY_SMALL_DISK"));
    gameFolder_ = onDisk_->path();
    files_ = std::make_unique<engine::GameFiles>(gameFolder_);
  }
  void UserDataOnTheSmallDisk() const { setenv("XDG_DATA_HOME", onDisk_->MakeFolder("data").c_str(), 1); }
  // Fills the small disk to its last byte, so that no new save fits.
  void FillTheSmallDisk() const {
    const int fd = ::open((onDisk_->path() / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
  }

  // What a file holds, "" for none (a link, a folder).
  static std::string Bytes(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))
               ? testing_support::ReadAll(path)
               : "";
  }

  const std::string kOutsideText = "[" + W(u8"игра") + "]\r\nsecret=1\r\n";

 private:
  TempFolder game_;
  TempFolder data_;
  TempFolder outside_;
  std::unique_ptr<TempFolder> onDisk_;
  std::filesystem::path gameFolder_ = game_.path();
  std::unique_ptr<engine::GameFiles> files_ = std::make_unique<engine::GameFiles>(gameFolder_);
  engine::GameState state_;
  std::string savedDataHome_;
};

class SaveLocationTest : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; run as another user";
  }
};

// Where the new save goes after a fault, or nowhere: then Save says so.
enum class Goes { ToTheGame, ToTheUser, Nowhere };

struct SaveFault {
  const char* name;
  std::function<void(SaveScene&)> plant;
  Goes goes;
  bool needsSmallDisk = false;
};

// Each fault ends with the old save whole or the new one whole, the message
// true to what happened, and nothing written outside the game's folder and
// the user's: a file a link leads to stays byte for byte as it was, and no
// other file's text gets into a save.
TEST_F(SaveLocationTest, EveryFaultLeavesOneSaveWhole) {
  const SaveFault faults[] = {
      {"a read-only folder", [](SaveScene& s) { s.ReadOnlyGame(); }, Goes::ToTheUser},
      {"a read-only folder with a writable save",
       [](SaveScene& s) {
         s.OldSave();
         s.ReadOnlyGame();
       },
       Goes::ToTheUser},
      {"a read-only save in a writable folder",
       [](SaveScene& s) {
         s.OldSave();
         ::chmod(s.GameSave().c_str(), 0444);
       },
       Goes::ToTheUser},
      {"the save a link to a file outside", [](SaveScene& s) { s.LinkToOutside(); }, Goes::ToTheGame},
      {"a read-only folder, the save a link to a file outside",
       [](SaveScene& s) {
         s.LinkToOutside();
         s.ReadOnlyGame();
       },
       Goes::ToTheUser},
      {"the save a link that leads to itself", [](SaveScene& s) { s.LinkToItself(); }, Goes::ToTheGame},
      {"a folder named as the save", [](SaveScene& s) { s.FolderAsSave(); }, Goes::ToTheUser},
      {"read-only folders of the game and the user",
       [](SaveScene& s) {
         s.OldSave();
         s.ReadOnlyGame();
         s.ReadOnlyUserData();
       },
       Goes::Nowhere},
      {"a full disk under the game",
       [](SaveScene& s) {
         s.GameOnTheSmallDisk();
         s.OldSave();
         s.FillTheSmallDisk();
       },
       Goes::ToTheUser, true},
      {"a full disk under the game and the user's data",
       [](SaveScene& s) {
         s.GameOnTheSmallDisk();
         s.UserDataOnTheSmallDisk();
         s.OldSave();
         s.FillTheSmallDisk();
       },
       Goes::Nowhere, true},
  };
  for (const SaveFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    if (fault.needsSmallDisk && !std::getenv("KADRY_SMALL_DISK")) {
      std::printf("left out: %s (no small disk; ctest makes one when it runs as root)\n", fault.name);
      continue;
    }
    SaveScene s;
    fault.plant(s);
    const std::string oldSave = SaveScene::Bytes(s.GameSave());
    std::string message = "saved";
    try {
      s.Save(9);
    } catch (const platform::Error& error) {
      message = error.what();
    }
    EXPECT_EQ(message, fault.goes == Goes::Nowhere ? "Unable to write to " + s.UserSaveName() : "saved");
    if (fault.goes == Goes::Nowhere) {
      EXPECT_EQ(s.LoadedScore(), 1) << "the old save loads";
    } else {
      EXPECT_EQ(s.LoadedScore(), 9) << "Load reads the newer save";
    }
    if (fault.goes != Goes::ToTheGame) {
      EXPECT_EQ(SaveScene::Bytes(s.GameSave()), oldSave) << "the old save stays";
    }
    EXPECT_EQ(std::filesystem::exists(s.UserSave()), fault.goes == Goes::ToTheUser);
    EXPECT_EQ(SaveScene::Bytes(s.Outside()), s.kOutsideText) << "nothing is written through a link";
    if (fault.goes == Goes::Nowhere) continue;
    const std::string newSave = SaveScene::Bytes(fault.goes == Goes::ToTheGame ? s.GameSave() : s.UserSave());
    EXPECT_EQ(newSave.find("secret"), std::string::npos) << "no other file's text in the save";
    EXPECT_NE(newSave.find(W(u8"репа=9")), std::string::npos) << newSave;
  }
}

TEST_F(SaveLocationTest, TheUsersSaveLiesInTheGamesOwnFolder) {
  SaveScene s;
  s.ReadOnlyGame();
  s.Save(9);
  EXPECT_TRUE(
      s.UserSave().parent_path().filename().string().starts_with(s.GameSave().parent_path().filename().string() + "-"))
      << s.UserSave();
  EXPECT_TRUE(s.SaveExists());
}

TEST_F(SaveLocationTest, NothingIsReportedSavedThatWasNot) {
  SaveScene s;
  s.ReadOnlyGame();
  s.ReadOnlyUserData();
  EXPECT_THROW(s.Save(3), platform::Error);
  EXPECT_FALSE(s.SaveExists());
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
