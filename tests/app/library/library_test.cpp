// The library as the user works it: folders added, forgotten and dropped,
// a game played and the way back to the list.
#include "app/library/library.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/library/library_folders.h"
#include "app/library/played_games.h"
#include "archive_writer.h"
#include "engine/save_slots.h"
#include "platform/desktop/message_box.h"
#include "temp_folder.h"
#include "user_folders.h"

namespace {

using testing_support::TempFolder;
using testing_support::U8;
using testing_support::UserFoldersIn;
using testing_support::W;

// The order of the members matters. home_ comes before user_, which is built from its path, and
// library_ comes last, so it is built when the user's folders already lie in the test's own and is
// destroyed before the lists its callback writes to.
class LibraryScene : public testing::Test {
 protected:
  // The body runs after library_ has been built, so the game written here is not known to it yet.
  // This is why the tests call Refresh first.
  LibraryScene() : user_(home_.path()) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // Messages are collected instead of shown, since a real box would stop the test until someone
    // closed it.
    previous_ = platform::SetMessageHandler([this](const std::string& text) { messages_.push_back(text); });
    home_.Write("Games/Маяк/Кадры.txt", "Начало\r\n");
  }
  ~LibraryScene() override {
    // The handler holds a pointer to this fixture, so the previous one is put back before the
    // members are destroyed.
    platform::SetMessageHandler(previous_);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // Reads the window's list and not the disk, so it shows what the user would see after the last
  // refresh.
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const app::LibraryGame& game : library_.Window().Games()) titles.push_back(game.title1251);
    return titles;
  }

  TempFolder home_;
  UserFoldersIn user_;
  platform::MessageHandler previous_;
  std::vector<std::string> messages_;
  std::vector<std::filesystem::path> played_;
  std::vector<std::filesystem::path> resumed_;
  // The callback stands in for starting a game: it notes the folder and the save to resume, one
  // entry in each list per start, so the same index in both belongs to the same start.
  app::Library library_{KADRY_PROGRAM,
                        [this](const std::filesystem::path& folder, const std::filesystem::path& resume) {
                          played_.push_back(folder);
                          resumed_.push_back(resume);
                        }};
};

TEST_F(LibraryScene, AFolderAddedIsListedAndKeptForgottenAndGone) {
  TempFolder other;
  other.Write("Автор/Вторая/Кадры.txt", "Начало\r\n");
  library_.Refresh();
  EXPECT_EQ(Titles(), std::vector<std::string>{W(u8"Маяк")});

  // The trailing "./" is there on purpose: the path must be stored in normal form, or the next
  // call with the plain path would add the folder a second time.
  library_.AddFolder(other.path() / "./");
  EXPECT_EQ(Titles(), (std::vector<std::string>{W(u8"Вторая"), W(u8"Маяк")}));
  EXPECT_EQ(app::ReadAddedFolders(app::LibraryFile()), std::vector<std::filesystem::path>{other.path()});
  library_.AddFolder(other.path());
  EXPECT_EQ(app::ReadAddedFolders(app::LibraryFile()).size(), 1u) << "a folder is added once";
  EXPECT_NE(library_.Window().Told().find(W(u8"уже в библиотеке")), std::string::npos);

  // Sorted by name, index 1 is "Маяк" from ~/Games, and index 0 is the game from the added folder.
  library_.Forget(library_.Window().Games()[1]);
  EXPECT_EQ(Titles().size(), 2u) << "~/Games is always searched: there is nothing to forget";
  // Forgetting a game takes its whole library folder off the list, which is why the file of added
  // folders is empty afterwards.
  library_.Forget(library_.Window().Games()[0]);
  EXPECT_EQ(Titles(), std::vector<std::string>{W(u8"Маяк")});
  EXPECT_TRUE(app::ReadAddedFolders(app::LibraryFile()).empty());
  EXPECT_TRUE(std::filesystem::exists(other.path() / "Автор/Вторая/Кадры.txt")) << "forgetting deletes nothing";
}

TEST_F(LibraryScene, APlayedGameIsRecordedAndMarkedOnTheWayBack) {
  home_.Write("Games/Альфа/Кадры.txt", "Начало\r\n");
  library_.Refresh();
  ASSERT_EQ(Titles(), (std::vector<std::string>{W(u8"Альфа"), W(u8"Маяк")}));
  library_.Play(library_.Window().Games()[1]);
  EXPECT_EQ(played_, std::vector<std::filesystem::path>{home_.path() / "Games/Маяк"});
  EXPECT_EQ(std::filesystem::current_path(), home_.path() / "Games/Маяк") << "the game's folder is entered";
  EXPECT_EQ(Titles(), (std::vector<std::string>{W(u8"Маяк"), W(u8"Альфа")})) << "the game played last comes first";
  EXPECT_EQ(library_.Window().Marked(), 0) << "and stays marked";
  EXPECT_GT(library_.Window().Games()[0].lastPlayed, 0);
  EXPECT_EQ(app::ReadPlayedGames(app::PlayedFile()).count(home_.path() / "Games/Маяк"), 1u);
  // One entry that is an empty path, not an empty list: the game was started once, with no save to
  // resume.
  EXPECT_EQ(resumed_, std::vector<std::filesystem::path>{{}}) << "played from its beginning";

  // Left with its automatic save: Space plays it on from there.
  const std::filesystem::path automatic = engine::AutoSaveFileOf(home_.path() / "Games/Маяк");
  home_.Write(std::filesystem::relative(automatic, home_.path()), "[game]\r\n");
  library_.Refresh();
  // Checked before the key is pressed, so a failure to find the automatic save is not mistaken for
  // a failure of the key.
  ASSERT_TRUE(library_.Window().Games()[0].autoSaved);
  // Unlike the direct call of Play above, this goes through the window's own key handling and so
  // also tests that its actions are connected to the library.
  library_.Window().KeyPressed(platform::kKeySpace);
  EXPECT_EQ(resumed_.back(), automatic);
  std::filesystem::current_path(home_.path());
}

TEST_F(LibraryScene, WhatMayBeDropped) {
  TempFolder other;
  other.Write("Своя/Кадры.txt", "Начало\r\n");
  library_.Refresh();
  library_.Dropped((other.path() / "Своя").string());
  EXPECT_EQ(Titles(), (std::vector<std::string>{W(u8"Маяк"), W(u8"Своя")})) << "a game's folder dropped is added";
  // A single file from a game is neither a folder nor an archive. The refusal is told in the
  // window itself, which the count of boxes at the end confirms.
  library_.Dropped((other.path() / "Своя/Кадры.txt").string());
  EXPECT_EQ(library_.Window().Told(), W(u8"В библиотеку можно перетащить папку или архив игры (zip, 7z, rar)."));
  EXPECT_EQ(Titles().size(), 2u);

  const std::filesystem::path zip = other.path() / "Скачано.zip";
  // The archive and the folder inside it have different names, so the title "Пришла" shows that
  // the game is named after its folder and not after the download.
  testing_support::WriteArchive(zip, "zip", {{U8(u8"Пришла/Кадры.txt"), "Начало\r\n"}}, true);
  library_.Dropped(zip.string());
  EXPECT_EQ(Titles(), (std::vector<std::string>{W(u8"Маяк"), W(u8"Пришла"), W(u8"Своя")}))
      << "an archive dropped is unpacked into the library";
  // The mark moves to the new game, wherever the order by name has put it.
  EXPECT_EQ(library_.Window().Games()[library_.Window().Marked()].title1251, W(u8"Пришла"));

  other.Write("Пустой.zip", "PK not really");
  library_.Dropped((other.path() / "Пустой.zip").string());
  // Exactly one box in the whole test: the earlier drops, the refused file among them, raised
  // none.
  EXPECT_EQ(messages_.size(), 1u) << "a broken archive is told in a box";
  EXPECT_EQ(Titles().size(), 3u);
}

}  // namespace
