// How the user's choice of full screen and scale is remembered between
// runs, and how the command line overrides it.
#include "app/display_memory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "odd_files.h"
#include "temp_folder.h"

namespace {

using platform::DisplayChoice;
using testing_support::TempFolder;

// Each key falls back by itself: a value that cannot be used gives that key's default, a window or
// a scale of 1, and the file is never refused aloud.
TEST(DisplayMemory, WhatAFileHoldsAsTheChoice) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    DisplayChoice choice;
  };
  // A scale out of range is brought to the nearest bound, 100 to 8 and 0.01 to 0.5, but one that
  // does not read as a number gives 1. "nan" needs its own case, as number parsers accept it and
  // it compares false with both bounds. The garbage is given with its length of 10 because it
  // begins with a zero byte, where a plain literal would end.
  const Case cases[] = {
      {"no file", std::nullopt, {false, 1}},
      {"full screen and a scale", "fullscreen=1\nscale=2\n", {true, 2}},
      {"a window at 1.5", "fullscreen=0\nscale=1.5\n", {false, 1.5}},
      {"Windows line ends and a blank", "fullscreen=1\r\nscale=1.25 \r\n", {true, 1.25}},
      {"the keys in the other order", "scale=3\nfullscreen=1\n", {true, 3}},
      {"a scale that is no number", "scale=big\n", {false, 1}},
      {"a number with more after it", "scale=2x\n", {false, 1}},
      {"not a number", "scale=nan\n", {false, 1}},
      {"a scale too large", "scale=100\n", {false, 8}},
      {"a scale too small", "scale=0.01\n", {false, 0.5}},
      {"fullscreen other than 1", "fullscreen=yes\n", {false, 1}},
      {"something else entirely", std::string("\0\xFF\xFEgarbage", 10), {false, 1}},
      {"empty", "", {false, 1}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const auto file = folder.path() / "display.ini";
    // A missing file and an empty one are separate cases, so nothing is written when there are no
    // bytes.
    if (c.bytes) folder.Write("display.ini", *c.bytes);
    const DisplayChoice choice = app::RecallDisplay(file);
    EXPECT_EQ(choice.fullScreen, c.choice.fullScreen) << c.name;
    EXPECT_EQ(choice.scale, c.choice.scale) << c.name;
  }
}

TEST(DisplayMemory, AChoiceKeptIsTheChoiceRecalled) {
  TempFolder folder;
  const auto file = folder.path() / "config" / "kadry" / "display.ini";
  // The second and third choices are written over the file of the one before. All three scales are
  // exact in binary, so they can be compared for equality after the trip through text.
  for (const DisplayChoice& choice : {DisplayChoice{true, 1.75}, DisplayChoice{false, 0.5}, DisplayChoice{false, 1}}) {
    ASSERT_TRUE(app::RememberDisplay(file, choice)) << "the folders are made on the way";
    const DisplayChoice recalled = app::RecallDisplay(file);
    EXPECT_EQ(recalled.fullScreen, choice.fullScreen);
    EXPECT_EQ(recalled.scale, choice.scale);
  }
}

TEST(DisplayMemory, AFileThatCannotBeWrittenIsNoFailureOfTheGame) {
  TempFolder folder;
  folder.Write("config", "a file where the folder should be");
  // A plain file named "config" keeps the folders from being made; the answer is false, with no
  // exception.
  EXPECT_FALSE(app::RememberDisplay(folder.path() / "config" / "kadry" / "display.ini", {true, 2}));
}

// Whatever stands in the file's place is ignored, read no further than the
// file's limit, and replaced when the choice is next kept; nothing is
// written through a link, and a folder stays a folder.
TEST(DisplayMemory, WhatStandsInTheFilesPlaceIsIgnoredAndReplaced) {
  for (const testing_support::OddFile& odd : testing_support::OddFiles()) {
    TempFolder folder;
    const auto file = folder.path() / "display.ini";
    const auto outside = folder.path() / "elsewhere";
    odd.plant(file, outside);
    // Full screen is off by default and on in the choice kept below, so this flag alone tells
    // whether the file was ignored or read.
    EXPECT_FALSE(app::RecallDisplay(file).fullScreen) << odd.name;
    EXPECT_EQ(app::RememberDisplay(file, {true, 2}), odd.replaceable) << odd.name;
    // Reading back checks the returned answer: full screen is recalled just where the replacement
    // was said to succeed.
    EXPECT_EQ(app::RecallDisplay(file).fullScreen, odd.replaceable) << odd.name;
    // Not every kind of odd file needs something outside; where it exists, its text must be
    // untouched.
    if (std::filesystem::exists(outside)) {
      EXPECT_EQ(testing_support::ReadAll(outside), testing_support::kOutsideText) << odd.name;
    }
  }
}

TEST(DisplayMemory, TheFileIsInTheUsersConfigurationFolder) {
  const char* home = getenv("HOME");
  // The values are copied at once, since setenv may invalidate the pointers that getenv gave.
  const std::string savedHome = home ? home : "";
  const char* config = getenv("XDG_CONFIG_HOME");
  const std::optional<std::string> savedConfig = config ? std::optional<std::string>(config) : std::nullopt;
  setenv("HOME", "/home/player", 1);
  setenv("XDG_CONFIG_HOME", "/etc/xdg-of-player", 1);
  // These checks are EXPECT and not ASSERT, so that a failure still reaches the lines that put the
  // environment back.
  EXPECT_EQ(app::DisplayMemoryFile(), "/etc/xdg-of-player/kadry/display.ini");
  // A relative path in XDG_CONFIG_HOME counts as none at all, and .config under HOME is used, just
  // as when the variable is unset.
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(app::DisplayMemoryFile(), "/home/player/.config/kadry/display.ini");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(app::DisplayMemoryFile(), "/home/player/.config/kadry/display.ini");
  setenv("HOME", savedHome.c_str(), 1);
  // If the variable was not set at the start, the unsetenv above has already left it so.
  if (savedConfig) setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
}

TEST(DisplayMemory, TheCommandLineOverridesWhatIsRemembered) {
  struct Case {
    const char* name;
    std::optional<bool> fullScreen;
    std::optional<double> scale;
    DisplayChoice choice;
  };
  // Both values differ from the defaults of a window and 1, so a remembered value that got lost
  // would show.
  const DisplayChoice remembered{true, 1.5};
  // An option not given is nullopt, which is not the same as false: "--window" turns full screen
  // off and still keeps the remembered 1.5.
  const Case cases[] = {
      {"nothing asked", std::nullopt, std::nullopt, {true, 1.5}},
      {"--window", false, std::nullopt, {false, 1.5}},
      {"--fullscreen", true, std::nullopt, {true, 1.5}},
      {"--scale 2", std::nullopt, 2.0, {true, 2}},
      {"--window --scale 3", false, 3.0, {false, 3}},
  };
  for (const Case& c : cases) {
    app::CommandLine options;
    options.fullScreen = c.fullScreen;
    options.scale = c.scale;
    const DisplayChoice choice = app::WithCommandLine(remembered, options);
    EXPECT_EQ(choice.fullScreen, c.choice.fullScreen) << c.name;
    EXPECT_EQ(choice.scale, c.choice.scale) << c.name;
  }
}

}  // namespace
