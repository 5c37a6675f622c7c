// The settings while the program runs: what the windows change is applied
// and kept; what the command line asked for holds for the run only.
#include "app/settings_keeper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/settings_file.h"
#include "game_fixture.h"
#include "platform/desktop/stage.h"
#include "platform/pictures/picture_cache.h"
#include "temp_folder.h"

namespace {

using testing_support::TempFolder;
using ui::PlayerSettings;

class SettingsKeeperTest : public testing::Test {
 protected:
  // The display choice lives outside the keeper and outlasts it. Without this reset the next test
  // would begin with the full screen of this one.
  ~SettingsKeeperTest() override { platform::ChooseDisplay({}); }

  TempFolder folder_;
  // Built from folder_, and members are initialised in the order of declaration, so folder_ must
  // stay above it.
  const std::filesystem::path file_ = folder_.path() / "settings.ini";
  // As kept, and as `kadry --fullscreen --music-volume 20` runs with it.
  const PlayerSettings kept_{{false, 2.0}, {70, 40, false}, 16};
  // Differs from kept_ in full screen and music volume alone. In the tests those two fields show
  // whether a value of the run has slipped into the file.
  const PlayerSettings run_{{true, 2.0}, {20, 40, false}, 16};
};

TEST_F(SettingsKeeperTest, AChangeIsAppliedAndOnlyWhatChangedIsKept) {
  app::SettingsKeeper keeper(file_, kept_, run_);
  keeper.ShowDisplay();
  EXPECT_TRUE(platform::StageChoice().fullScreen) << "the run's own";
  testing_support::RecordingOutput audio;
  keeper.Attach(&audio);
  EXPECT_EQ(audio.volumes, run_.volumes) << "the game's sound takes the volumes";

  PlayerSettings changed = keeper.Current();
  changed.volumes.sounds = 90;
  // Only the sounds and the cache are changed. The music in `changed` is still the run's 20, so
  // the file must keep its 70.
  changed.pictureCacheMiB = 64;
  keeper.Change(changed);
  EXPECT_EQ(audio.volumes.sounds, 90);
  // The setting is in MiB and the bound in bytes: 64 << 20 is 67,108,864.
  EXPECT_EQ(platform::Pictures().ByteBound(), size_t{64} << 20);
  EXPECT_EQ(app::ReadSettings(file_), (PlayerSettings{{false, 2.0}, {70, 90, false}, 64}))
      << "the command line's full screen and music volume are not kept";

  // Now the music differs from the run's 20, which makes it a change to be written.
  changed.volumes.music = 50;
  keeper.Change(changed);
  EXPECT_EQ(app::ReadSettings(file_).volumes.music, 50) << "changed by the user, so kept";
  // The output is declared after the keeper and so destroyed before it; detaching leaves the
  // keeper no pointer to it.
  keeper.Attach(nullptr);
  // The picture cache is shared by the process, so its bound is put back for other tests.
  platform::Pictures().SetByteBound(0);
}

// F11, Ctrl+plus: the stage's keys change the display, which is kept.
TEST_F(SettingsKeeperTest, TheStagesKeysAreKept) {
  app::SettingsKeeper keeper(file_, kept_, run_);
  keeper.ShowDisplay();
  // Zeroed, so that no modifier key counts as held.
  SDL_Keysym f11{};
  f11.scancode = SDL_SCANCODE_F11;
  ASSERT_TRUE(platform::HandleStageKey(f11));
  EXPECT_FALSE(keeper.Current().display.fullScreen);
  // The fixture does not write kept_ itself, so reading it back shows that the keeper wrote the
  // whole file on this key.
  EXPECT_EQ(app::ReadSettings(file_), kept_) << "a window, as kept already: nothing else is written";
  ASSERT_TRUE(platform::HandleStageKey(f11));
  EXPECT_TRUE(app::ReadSettings(file_).display.fullScreen);
  EXPECT_EQ(app::ReadSettings(file_).volumes.music, 70);
}

TEST_F(SettingsKeeperTest, WithoutAFileNothingIsWritten) {
  // An empty path stands for no file: changes hold for the run and are not kept.
  app::SettingsKeeper keeper("", {}, {});
  PlayerSettings changed = keeper.Current();
  changed.volumes.muted = true;
  keeper.Change(changed);
  EXPECT_TRUE(keeper.Current().volumes.muted);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

}  // namespace
