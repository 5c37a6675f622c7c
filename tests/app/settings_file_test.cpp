// How the player's settings are kept between runs (settings.ini, and the
// display choice carried over from the display.ini of earlier versions),
// and how the command line overrides them.
#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "odd_files.h"
#include "temp_folder.h"

namespace {

using platform::DisplayChoice;
using testing_support::TempFolder;
using ui::PlayerSettings;

// Names only what a case is about; the rest keeps its defaults. The display is given as full
// screen and scale, the volumes as music, sounds and mute, the cache in MiB.
PlayerSettings With(DisplayChoice display, sound::Volumes volumes = {}, int cache = ui::kDefaultPictureCacheMiB) {
  return {display, volumes, cache};
}

TEST(SettingsFile, WhatAFileHoldsAsTheSettings) {
  struct Case {
    const char* name;
    // No value means that no file is written at all, which is a different case from an empty file.
    std::optional<std::string> bytes;
    PlayerSettings settings;
  };
  // Two rules run through the table. A number out of range goes to the nearest bound: scale 100
  // becomes 8 and 0.01 becomes 0.5, cache 99999 becomes 1024 and -1 becomes 0. Text that is not
  // wholly a number, such as "2x", leaves the default. Volumes also go onto steps of ten, so 44 is
  // read as 40. The last case gives its length, 10, because the text starts with a zero byte,
  // where a C string would end.
  const Case cases[] = {
      {"no file", std::nullopt, {}},
      {"empty", "", {}},
      {"everything", "[display]\nfullscreen=1\nscale=2\n[sound]\nmusic=70\nsounds=40\nmute=1\n[pictures]\ncache=64\n",
       With({true, 2}, {70, 40, true}, 64)},
      {"a window at 1.5 and nothing else", "[display]\nfullscreen=0\nscale=1.5\n", With({false, 1.5})},
      {"no scale: as the screen suits", "[display]\nfullscreen=0\n", {}},
      {"Windows line ends, blanks, sections in capitals",
       "[Display]\r\nFullScreen = 1\r\nscale=1.25 \r\n[SOUND]\r\nmusic=30\r\n", With({true, 1.25}, {30, 100, false})},
      {"the sections in the other order", "[sound]\nsounds=20\n[display]\nscale=3\n", With({false, 3}, {100, 20})},
      {"a scale that is no number", "[display]\nscale=big\n", {}},
      {"a number with more after it", "[display]\nscale=2x\n", {}},
      {"not a number", "[display]\nscale=nan\n", {}},
      {"a scale too large", "[display]\nscale=100\n", With({false, 8})},
      {"a scale too small", "[display]\nscale=0.01\n", With({false, 0.5})},
      {"fullscreen other than 1", "[display]\nfullscreen=yes\n", {}},
      {"volumes off their steps and out of range", "[sound]\nmusic=44\nsounds=-5\n", With({}, {40, 0})},
      {"a volume too large", "[sound]\nmusic=250\n", With({}, {100, 100})},
      {"a volume that is no number", "[sound]\nmusic=loud\nmute=maybe\n", {}},
      {"a cache too large", "[pictures]\ncache=99999\n", With({}, {}, 1024)},
      {"a negative cache", "[pictures]\ncache=-1\n", With({}, {}, 0)},
      {"keys outside their sections", "fullscreen=1\nmusic=10\n", {}},
      {"something else entirely", std::string("\0\xFF\xFEgarbage", 10), {}},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so the "no file" case finds none and no case reads the file of
    // another.
    TempFolder folder;
    const auto file = folder.path() / "settings.ini";
    if (c.bytes) folder.Write("settings.ini", *c.bytes);
    EXPECT_EQ(app::ReadSettings(file), c.settings) << c.name;
  }
}

TEST(SettingsFile, SettingsKeptAreTheSettingsRead) {
  TempFolder folder;
  // Neither config nor kadry exists yet; the first write has to make both.
  const auto file = folder.path() / "config" / "kadry" / "settings.ini";
  // Each set is written over the one before, so nothing old may linger: the third has no scale and
  // must not come back with the 0.5 of the second. The values are already in range and on their
  // steps, as others would be moved when read: 44 would return as 40.
  for (const PlayerSettings& settings :
       {With({true, 1.75}, {0, 100, true}, 0), With({false, 0.5}, {60, 30, false}, 256), With({false, std::nullopt}),
        PlayerSettings{}}) {
    ASSERT_TRUE(app::WriteSettings(file, settings)) << "the folders are made on the way";
    EXPECT_EQ(app::ReadSettings(file), settings);
  }
}

TEST(SettingsFile, AFileThatCannotBeWrittenIsNoFailureOfTheGame) {
  TempFolder folder;
  // A plain file named config makes it impossible to create a folder below it. The failure must
  // come back as false and not as an exception.
  folder.Write("config", "a file where the folder should be");
  EXPECT_FALSE(app::WriteSettings(folder.path() / "config" / "kadry" / "settings.ini", With({true, 2})));
}

// Whatever stands in the file's place is ignored, read no further than the
// file's limit, and replaced when the settings are next kept; nothing is
// written through a link, and a folder stays a folder.
TEST(SettingsFile, WhatStandsInTheFilesPlaceIsIgnoredAndReplaced) {
  for (const testing_support::OddFile& odd : testing_support::OddFiles()) {
    TempFolder folder;
    const auto file = folder.path() / "settings.ini";
    const auto outside = folder.path() / "elsewhere";
    // Puts the odd thing in the place of the settings file. Some kinds also make the file outside,
    // which must come through the write below untouched.
    odd.plant(file, outside);
    EXPECT_EQ(app::ReadSettings(file), PlayerSettings{}) << odd.name;
    // Whether the write succeeds depends on the kind: where the thing cannot be replaced, false is
    // the right answer.
    EXPECT_EQ(app::WriteSettings(file, With({true, 2})), odd.replaceable) << odd.name;
    // Full screen is off by default and on in what was written, so it reads as on exactly when the
    // write took the place of the odd thing.
    EXPECT_EQ(app::ReadSettings(file).display.fullScreen, odd.replaceable) << odd.name;
    if (std::filesystem::exists(outside)) {
      EXPECT_EQ(testing_support::ReadAll(outside), testing_support::kOutsideText) << odd.name;
    }
  }
}

// The display choice of earlier versions is read once into the settings,
// and its file removed; settings of the new file's own win.
TEST(SettingsFile, TheOldDisplayChoiceIsCarriedOverOnce) {
  struct Case {
    const char* name;
    std::optional<std::string> old;
    std::optional<std::string> settings;
    PlayerSettings read;
  };
  // The choice is between whole files, not single keys. In "the new file's own settings" the new
  // file has only a sound section, yet the old full screen and scale are not merged in: the
  // display stays at its defaults. A file of nonsense counts as an old choice too and yields the
  // defaults.
  const Case cases[] = {
      {"the old choice alone", "fullscreen=1\nscale=2\n", std::nullopt, With({true, 2})},
      {"an old window at 1.5, Windows line ends", "fullscreen=0\r\nscale=1.5\r\n", std::nullopt, With({false, 1.5})},
      {"an old file of nonsense", "\xFF\xFE", std::nullopt, {}},
      {"the new file's own settings", "fullscreen=1\nscale=2\n", "[sound]\nmusic=50\n", With({}, {50, 100})},
      {"no old file", std::nullopt, "[display]\nscale=3\n", With({false, 3})},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const auto file = folder.path() / "settings.ini";
    const auto old = folder.path() / "display.ini";
    if (c.old) folder.Write("display.ini", *c.old);
    if (c.settings) folder.Write("settings.ini", *c.settings);
    // Three reads in a row: the first carries the choice over, the second looks at the new file
    // alone, the third runs the carrying again with the old file gone. All must agree.
    EXPECT_EQ(app::ReadSettingsCarryingOld(file, old), c.read) << c.name;
    // Holds also where the old file was unreadable or lost to the new one, so it is not looked at
    // again at a later start.
    EXPECT_FALSE(std::filesystem::exists(old)) << c.name;
    EXPECT_EQ(app::ReadSettings(file), c.read) << c.name << ": kept in the new file";
    EXPECT_EQ(app::ReadSettingsCarryingOld(file, old), c.read) << c.name << ": read again";
  }
}

TEST(SettingsFile, TheOldChoiceStaysWhileTheNewFileCannotBeWritten) {
  TempFolder folder;
  folder.Write("kadry/display.ini", "fullscreen=1\n");
  // The settings file would have to lie below this plain file, so it cannot be written.
  folder.Write("blocked", "a file where the folder should be");
  const auto old = folder.path() / "kadry" / "display.ini";
  // The old choice is used for this run although it could not be kept. Removing the old file
  // before the new one is written would lose the choice.
  EXPECT_TRUE(app::ReadSettingsCarryingOld(folder.path() / "blocked" / "settings.ini", old).display.fullScreen);
  EXPECT_TRUE(std::filesystem::exists(old)) << "carried over at the next start";
}

TEST(SettingsFile, TheFilesAreInTheUsersConfigurationFolder) {
  const char* home = getenv("HOME");
  // Copied into a string, since the pointer from getenv may not outlast the setenv calls below.
  const std::string savedHome = home ? home : "";
  const char* config = getenv("XDG_CONFIG_HOME");
  const std::optional<std::string> savedConfig = config ? std::optional<std::string>(config) : std::nullopt;
  // The environment belongs to the whole process, so the test restores it at its end. The checks
  // between are EXPECTs, which go on after a failure and so do not skip the restoring.
  setenv("HOME", "/home/player", 1);
  setenv("XDG_CONFIG_HOME", "/etc/xdg-of-player", 1);
  EXPECT_EQ(app::SettingsFile(), "/etc/xdg-of-player/kadry/settings.ini");
  EXPECT_EQ(app::OldDisplayFile(), "/etc/xdg-of-player/kadry/display.ini");
  // The XDG rules allow only absolute paths here. A relative one counts as unset, and the folder
  // falls back to .config in the home folder.
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(app::SettingsFile(), "/home/player/.config/kadry/settings.ini");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(app::SettingsFile(), "/home/player/.config/kadry/settings.ini");
  setenv("HOME", savedHome.c_str(), 1);
  // The variable was unset above, so with no earlier value there is nothing to put back.
  if (savedConfig) setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
}

TEST(SettingsFile, TheCommandLineOverridesWhatIsKept) {
  struct Case {
    const char* name;
    std::vector<const char*> arguments;
    PlayerSettings settings;
  };
  // Each field but mute differs from its default, so an option that reset a field it was not asked
  // about would show.
  const PlayerSettings kept = With({true, 1.5}, {70, 40, false}, 16);
  const Case cases[] = {
      {"nothing asked", {}, kept},
      {"--window", {"--window"}, With({false, 1.5}, {70, 40, false}, 16)},
      {"--fullscreen --scale 2", {"--fullscreen", "--scale", "2"}, With({true, 2}, {70, 40, false}, 16)},
      {"--window --scale 3", {"-w", "-s", "3"}, With({false, 3}, {70, 40, false}, 16)},
      {"--music-volume 20", {"--music-volume", "20"}, With({true, 1.5}, {20, 40, false}, 16)},
      {"--sound-volume 35 (onto its step) --mute",
       {"--sound-volume", "35", "--mute"},
       With({true, 1.5}, {70, 40, true}, 16)},
      {"--picture-cache 0", {"--picture-cache", "0"}, With({true, 1.5}, {70, 40, false}, 0)},
  };
  for (const Case& c : cases) {
    // The first argument is the program's own name, as in main; the options start after it.
    std::vector<const char*> argv{"kadry"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::ostringstream out, err;
    const app::ParsedCommandLine parsed = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    // An exit status means that the program is to end without playing, so the options count only
    // when there is none. The parser's message joins the failure text.
    ASSERT_FALSE(parsed.exitStatus) << c.name << ": " << err.str();
    EXPECT_EQ(app::WithCommandLine(kept, parsed.options), c.settings) << c.name;
  }
}

}  // namespace
