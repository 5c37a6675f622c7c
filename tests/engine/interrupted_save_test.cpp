// A save cut short, the program killed between writing the new save and
// renaming it into place, loses neither save and leaves nothing behind for
// long: the next save or the next start-up removes what it left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/saved_game.h"
#include "platform/files/file_bytes.h"
#include "temp_folder.h"

namespace {

using testing_support::ReadAll;
using testing_support::TempFolder;

const std::string kSave = "игра.ini";

class InterruptedSaveTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* saved = std::getenv("XDG_DATA_HOME");
    savedDataHome_ = saved ? saved : "";
    setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
  }
  void TearDown() override {
    if (savedDataHome_.empty()) {
      unsetenv("XDG_DATA_HOME");
    } else {
      setenv("XDG_DATA_HOME", savedDataHome_.c_str(), 1);
    }
  }
  void Save(int score) {
    engine::GameState state;
    state.score = score;
    engine::WriteSavedGame(files_, 2, state);
  }
  std::vector<std::string> Names() { return NamesIn(game_.path()); }
  std::filesystem::path UserSave() { return engine::UserSaveFile(files_).path; }
  std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Kills a child that saves over and over at random moments, `trials`
  // times; the save written is `save`.
  void KillSavesAtRandom(int trials, std::mt19937& random, const std::filesystem::path& save) {
    Save(2);
    const std::string newSave = ReadAll(save);
    std::uniform_int_distribution<int> delay(0, 3000);
    for (int trial = 0; trial < trials; ++trial) {
      Save(1);
      const std::string oldSave = ReadAll(save);
      ASSERT_NE(oldSave, newSave);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        try {
          for (;;) Save(2);
        } catch (...) {
          ::_exit(1);
        }
      }
      ::usleep(static_cast<useconds_t>(delay(random)));
      ::kill(child, SIGKILL);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed to save: status " << status;
      const std::string found = ReadAll(save);
      ASSERT_TRUE(found == oldSave || found == newSave) << "trial " << trial << ": " << found;
      const engine::SavedGame loaded = engine::ReadSavedGame(files_, engine::GameState{});
      ASSERT_TRUE(loaded.whole) << "trial " << trial;
      ASSERT_EQ(loaded.score, found == oldSave ? 1 : 2) << "trial " << trial;
      if (trial % 2 == 0) {
        engine::RemoveInterruptedSaves(files_);
      } else {
        Save(1);
      }
      ASSERT_EQ(NamesIn(save.parent_path()), std::vector<std::string>{kSave}) << "trial " << trial;
    }
  }
  // A process id that no process holds: a child's that has ended.
  static pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
  }

  TempFolder game_;
  TempFolder data_;
  engine::GameFiles files_{game_.path()};
  std::string savedDataHome_;
};

// Only the regular files named as a save's temporary files of processes that
// are gone are removed; a live process's save under way keeps its file.
TEST_F(InterruptedSaveTest, OnlyTemporaryFilesOfEndedSavesAreRemoved) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string live = std::to_string(::getppid());
  const auto temporary = [](const std::string& tail) { return std::string(kSave).append(".new-").append(tail); };
  const std::vector<std::string> kept = {
      temporary(std::string(live).append("-1")),
      temporary("x-1"),
      temporary(ended),
      temporary(std::string(ended).append("-")),
      temporary(std::string(ended).append("-2x")),
      std::string(kSave).append(".old"),
      std::string("другое.ini.new-").append(ended).append("-1"),
      std::string("x").append(temporary(ended)).append("-1"),
  };
  for (const std::string& name : kept) game_.Write(name, "keep");
  const std::string folder = temporary(std::string(ended).append("-3"));
  const std::string left = temporary(std::string(ended).append("-1"));
  const std::string alsoLeft = temporary(std::string(ended).append("-12"));
  game_.MakeFolder(folder);
  game_.Write(left, "[игра]\r\nрепа=5\r\n");
  EXPECT_FALSE(engine::SavedGameExists(files_)) << "a temporary file is never taken for the save";
  struct Case {
    const char* when;
    std::function<void()> step;
  };
  const Case cases[] = {
      {"at start-up", [this] { engine::RemoveInterruptedSaves(files_); }},
      {"at the next save", [this] { Save(5); }},
  };
  for (const Case& c : cases) {
    game_.Write(left, "left by a save cut short");
    game_.Write(alsoLeft, "left by a save cut short");
    c.step();
    std::vector<std::string> wanted = kept;
    wanted.push_back(folder);
    if (std::filesystem::exists(game_.path() / kSave)) wanted.push_back(kSave);
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(Names(), wanted) << c.when;
  }
}

// Where a killed save is tried: the game folder, and the user's data folder
// beside a read-only game folder, with and without an old save there, which
// must then stay byte for byte as it was.
enum class SavePlace { GameFolder, UserFolder, UserFolderBesideAnOldSave };

// Trials of a child saving over and over, killed at a random moment: the save
// is then the old or the new one, whole, and the next save or start-up leaves
// no temporary file. 50 trials in each place; 1000 with KADRY_LONG_TESTS=1 in
// the environment. A read-only folder refuses only a user who is not root:
// ctest runs the test again as "nobody" for the user's folder.
TEST_F(InterruptedSaveTest, AKilledSaveLeavesTheOldSaveOrTheNewWhole) {
  const char* longTests = std::getenv("KADRY_LONG_TESTS");
  const int trials = longTests && std::string(longTests) == "1" ? 1000 : 50;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (const SavePlace place : {SavePlace::GameFolder, SavePlace::UserFolder, SavePlace::UserFolderBesideAnOldSave}) {
    if (place != SavePlace::GameFolder && ::geteuid() == 0) continue;
    SCOPED_TRACE("place " + std::to_string(static_cast<int>(place)));
    std::filesystem::remove_all(data_.path() / "kadry");
    std::filesystem::remove(game_.path() / kSave);
    if (place == SavePlace::UserFolderBesideAnOldSave) Save(7);
    const std::string untouched = place == SavePlace::GameFolder ? "" : ReadAll(game_.path() / kSave);
    if (place != SavePlace::GameFolder) ::chmod(game_.path().c_str(), 0555);
    KillSavesAtRandom(trials, random, place == SavePlace::GameFolder ? game_.path() / kSave : UserSave());
    ::chmod(game_.path().c_str(), 0755);
    if (place != SavePlace::GameFolder) {
      EXPECT_EQ(ReadAll(game_.path() / kSave), untouched) << "the game folder's save is never touched";
    }
  }
}

}  // namespace
