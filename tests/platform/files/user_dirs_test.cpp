/*
 * Checks which folder is taken for the user's pictures, given what user-dirs.dirs says. Each test
 * makes a temporary home, writes the settings file into it, and only then asks UserPicturesFolder.
 * A file that is absent or has no usable line must lead to Pictures in the home folder.
 */
#include "platform/files/user_dirs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "temp_folder.h"
#include "user_folders.h"

namespace {

using testing_support::TempFolder;
using testing_support::UserFoldersIn;

struct UserDirsCase {
  const char* what;
  std::optional<std::string> file;  // user-dirs.dirs; none when there is no file
  std::string expected;             // "~" stands for the home folder
};

TEST(UserPicturesFolder, FollowsTheDesktopsUserDirs) {
  // A usable value is quoted and is either absolute or begins with $HOME. Lines that break this
  // are passed over without undoing an earlier good one, so "/srv/good" outlives the "bad" after
  // it, while of two good lines the later wins.
  const UserDirsCase cases[] = {
      {"no file", std::nullopt, "~/Pictures"},
      {"a $HOME path", "XDG_PICTURES_DIR=\"$HOME/Картинки\"\n", "~/Картинки"},
      {"$HOME itself", "XDG_PICTURES_DIR=\"$HOME\"\n", "~"},
      {"an absolute path", "XDG_PICTURES_DIR=\"/srv/снимки\"\n", "/srv/снимки"},
      {"blanks about the sign", "  XDG_PICTURES_DIR = \"$HOME/Фото\"\n", "~/Фото"},
      {"an escaped quote", "XDG_PICTURES_DIR=\"$HOME/a \\\"b\\\"\"\n", "~/a \"b\""},
      {"Windows line ends", "XDG_PICTURES_DIR=\"$HOME/Фото\"\r\n", "~/Фото"},
      {"among the other folders and comments",
       "# written by xdg-user-dirs-update\n"
       "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "#XDG_PICTURES_DIR=\"$HOME/commented\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Изображения\"\n"
       "XDG_MUSIC_DIR=\"$HOME/Music\"",
       "~/Изображения"},
      {"only a comment", "# XDG_PICTURES_DIR=\"/srv/pictures\"\n", "~/Pictures"},
      {"the key missing", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "~/Pictures"},
      {"a longer key", "XDG_PICTURES_DIRS=\"/srv/pictures\"\n", "~/Pictures"},
      {"a relative path", "XDG_PICTURES_DIR=\"Pictures\"\n", "~/Pictures"},
      {"another variable", "XDG_PICTURES_DIR=\"$USER/pictures\"\n", "~/Pictures"},
      {"no quotes", "XDG_PICTURES_DIR=/srv/pictures\n", "~/Pictures"},
      {"no closing quote", "XDG_PICTURES_DIR=\"/srv/pictures\n", "~/Pictures"},
      {"no sign", "XDG_PICTURES_DIR \"/srv/pictures\"\n", "~/Pictures"},
      {"a bad line after a good one", "XDG_PICTURES_DIR=\"/srv/good\"\nXDG_PICTURES_DIR=\"bad\"\n", "/srv/good"},
      {"the last good line", "XDG_PICTURES_DIR=\"/srv/first\"\nXDG_PICTURES_DIR=\"$HOME/last\"\n", "~/last"},
  };
  for (const UserDirsCase& c : cases) {
    // A new home for each case keeps one case's settings file from answering for the next, above
    // all where a case has none.
    TempFolder home;
    const UserFoldersIn user(home.path());
    if (c.file) home.Write(".config/user-dirs.dirs", *c.file);
    // Both characters of "~/" are cut off: "/Pictures" would be an absolute path, and joining it
    // would discard the home folder.
    const std::string full = c.expected == "~"              ? home.path().string()
                             : c.expected.starts_with("~/") ? (home.path() / c.expected.substr(2)).string()
                                                            : c.expected;
    EXPECT_EQ(platform::UserPicturesFolder().string(), full) << c.what;
  }
}

TEST(UserPicturesFolder, IsReadInTheConfigFolderTheDesktopNames) {
  TempFolder home;
  const UserFoldersIn user(home.path());
  home.Write("elsewhere/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/elsewhere\"\n");
  home.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/default\"\n");
  // Both places hold a valid file with a different answer, so the result shows which one was read.
  setenv("XDG_CONFIG_HOME", (home.path() / "elsewhere").c_str(), 1);
  EXPECT_EQ(platform::UserPicturesFolder().string(), "/srv/elsewhere");
}

}  // namespace
