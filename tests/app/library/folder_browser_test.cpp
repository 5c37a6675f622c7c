// The player's own folder chooser: in and out of folders by keys, and what
// it lists.
#include "app/library/folder_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using testing_support::TempFolder;
using testing_support::W;

TEST(FolderBrowser, InAndOutByKeys) {
  TempFolder home;
  home.MakeFolder("игры/Маяк");
  home.MakeFolder("Загрузки");
  home.MakeFolder("архив");
  home.MakeFolder(".config");
  home.Write("заметки.txt", "не папка");
  app::FolderBrowser browser(home.path());
  EXPECT_EQ(browser.Folder(), home.path());
  // Plain byte order in 1251 would put the capital of "Загрузки" before the small "архив", so this
  // order also shows that letter case is ignored.
  EXPECT_EQ(browser.Listed(),
            (std::vector<std::string>{W(u8".. (на уровень выше)"), W(u8"архив"), W(u8"Загрузки"), W(u8"игры")}))
      << "the way up first, then the folders by name, letter case aside; no file, nothing hidden";

  // The mark starts on the way up, row 0, and three steps take it past "архив" and "Загрузки" to
  // "игры" in row 3.
  browser.KeyDown(platform::kKeyDown, false);
  browser.KeyDown(platform::kKeyDown, false);
  browser.KeyDown(platform::kKeyDown, false);
  browser.KeyDown(platform::kKeyReturn, false);
  EXPECT_EQ(browser.Folder(), home.path() / "игры") << "Return enters the folder marked";
  EXPECT_EQ(browser.Listed(), (std::vector<std::string>{W(u8".. (на уровень выше)"), W(u8"Маяк")}));

  browser.KeyDown(platform::kKeyBack, false);
  EXPECT_EQ(browser.Folder(), home.path()) << "Backspace goes up";
  // No arrow key is pressed first: Return gets back into "игры" just because going up put the mark
  // there and not on the first row.
  browser.KeyDown(platform::kKeyReturn, false);
  EXPECT_EQ(browser.Folder(), home.path() / "игры") << "the folder come from stays marked";

  browser.EnterMarked();  // the way up, marked first
  EXPECT_EQ(browser.Folder(), home.path());
  EXPECT_FALSE(browser.Finished());
  browser.KeyDown(platform::kKeyEscape, false);
  EXPECT_TRUE(browser.Finished());
}

TEST(FolderBrowser, TheRootHasNoWayUp) {
  app::FolderBrowser browser("/");
  EXPECT_EQ(browser.Folder(), "/");
  // Must be an ASSERT, as front() on an empty list is undefined.
  ASSERT_FALSE(browser.Listed().empty());
  EXPECT_NE(browser.Listed().front(), W(u8".. (на уровень выше)"));
  // Going up from the root changes nothing.
  browser.GoUp();
  EXPECT_EQ(browser.Folder(), "/");
  // The trailing slash is dropped from the folder reported, and a missing folder is entered
  // without an error, so the user can still go back up.
  browser.Enter("/nonexistent/folder/");
  EXPECT_EQ(browser.Folder(), "/nonexistent/folder") << "a folder gone meanwhile lists nothing but the way up";
  EXPECT_EQ(browser.Listed(), std::vector<std::string>{W(u8".. (на уровень выше)")});
}

}  // namespace
