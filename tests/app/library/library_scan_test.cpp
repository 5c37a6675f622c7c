// Which games the library finds in its folders, in which order, and what it
// remembers of the folders added and the games played.
#include "app/library/library_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/library/archived_games.h"
#include "app/library/library_folders.h"
#include "app/library/played_games.h"
#include "engine/saved_game.h"
#include "temp_folder.h"
#include "user_folders.h"

namespace {

using testing_support::TempFolder;
using testing_support::UserFoldersIn;
using testing_support::W;

// The frame list alone makes a folder a game, so one short file is enough; its name is a parameter
// for the test of letter case.
void WriteGame(const TempFolder& home, const std::filesystem::path& folder, const char* frameList = "Кадры.txt") {
  home.Write(folder / frameList, "Начало\r\n");
}

std::vector<std::string> Titles(const std::vector<app::LibraryGame>& games) {
  std::vector<std::string> titles;
  titles.reserve(games.size());
  for (const app::LibraryGame& game : games) titles.push_back(game.title1251);
  return titles;
}

// The pointer leads into the vector passed in, so that vector must outlive it unchanged. A title
// not found gives null, which is why the callers assert before they read a member.
const app::LibraryGame* Named(const std::vector<app::LibraryGame>& games, const char8_t* title) {
  const auto found = std::find_if(games.begin(), games.end(),
                                  [title](const app::LibraryGame& game) { return game.title1251 == W(title); });
  return found == games.end() ? nullptr : &*found;
}

TEST(LibraryScan, GamesUpToTwoLevelsDownOfEveryFolder) {
  TempFolder home;
  // Puts the user's standard folders under home. It is a named variable because its effect has to
  // last to the end of the test.
  const UserFoldersIn user(home.path());
  WriteGame(home, "Games/Маяк");
  WriteGame(home, "Games/Автор/Вторая");
  WriteGame(home, "Games/Глубоко/Ещё/Третья");           // three levels down: too deep
  WriteGame(home, "Games/Маяк/Кадры/Начало/Вложенная");  // inside a game: its frames, no game
  WriteGame(home, "Games/.скрытая");
  WriteGame(home, "Игры/Буквы", "кАДРЫ.TXT");  // the frame list in any letter case, as on Windows
  home.MakeFolder("Games/Пустая/Кадры.txt");   // a folder by the frame list's name is none
  // Two bytes and no real archive, yet it is listed: the scan goes by the file's name and does not
  // need the archive to open.
  home.Write("Games/Архив.zip", "PK");
  home.Write("Games/Заметки.txt", "не игра");
  TempFolder elsewhere;
  WriteGame(elsewhere, "Своя");  // an added folder that is itself a game

  // Games is handed in as an added folder though it is searched as a standard one too; without a
  // check for repeats its games would be listed twice.
  const std::vector<app::LibraryGame> games =
      app::ScanLibrary(app::LibraryFolders({elsewhere.path() / "Своя", home.path() / "Games"}), {});

  // Five titles remain. The game three levels down, the one inside another game, the hidden
  // folder, the folder whose frame list is itself a folder, and the text file are left out.
  EXPECT_EQ(Titles(games),
            (std::vector<std::string>{W(u8"Архив"), W(u8"Буквы"), W(u8"Вторая"), W(u8"Маяк"), W(u8"Своя")}))
      << "by name, letter case aside; each folder once though ~/Games was added too";
  const app::LibraryGame* archive = Named(games, u8"Архив");
  ASSERT_NE(archive, nullptr);
  EXPECT_TRUE(archive->folder.empty()) << "an archive never played has no folder yet";
  EXPECT_EQ(archive->archive, home.path() / "Games" / "Архив.zip");
  const app::LibraryGame* own = Named(games, u8"Своя");
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->inAddedFolder);
  EXPECT_EQ(own->folder, elsewhere.path() / "Своя");
  const app::LibraryGame* second = Named(games, u8"Вторая");
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->inAddedFolder) << "~/Games is a standard folder, though added as well";
  EXPECT_EQ(second->libraryFolder, home.path() / "Games");
}

TEST(LibraryScan, PlayedLastFirstAndWhatHasASave) {
  TempFolder home;
  const UserFoldersIn user(home.path());
  for (const char* name : {"Games/Альфа", "Games/Бета", "Games/Гамма"}) WriteGame(home, name);
  home.Write("Games/Гамма/ИГРА.INI", "[game]\r\nframe=1\r\n");
  // A save the game folder could not take lies in the user's data folder.
  const std::filesystem::path fallback = engine::UserSaveFileOf(home.path() / "Games/Альфа");
  // Write takes a path relative to its folder, while the engine gives a full one, so the full path
  // is made relative first.
  home.Write(std::filesystem::relative(fallback, home.path()), "[game]\r\nframe=1\r\n");
  // Two of the three have a time. The later, 200, comes before 100, and the game without a record
  // counts as 0 and comes last, though "Альфа" would be first by name.
  const app::PlayedGames played{{home.path() / "Games/Бета", 200}, {home.path() / "Games/Гамма", 100}};

  const std::vector<app::LibraryGame> games = app::ScanLibrary(app::LibraryFolders({}), played);

  EXPECT_EQ(Titles(games), (std::vector<std::string>{W(u8"Бета"), W(u8"Гамма"), W(u8"Альфа")}));
  // The elements are read by index below, so a list of another length has to end the test here.
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[0].lastPlayed, 200);
  EXPECT_EQ(games[2].lastPlayed, 0) << "never played";
  EXPECT_FALSE(games[0].saved);
  EXPECT_TRUE(games[1].saved) << "the saved game in the game's folder, its name in any letter case";
  EXPECT_TRUE(games[2].saved) << "the saved game in the user's data folder";
}

TEST(LibraryFolders, TheStandardFoldersWhereTheyAreThenTheAddedOnes) {
  TempFolder home;
  const UserFoldersIn user(home.path());
  const std::filesystem::path added = home.MakeFolder("Загрузки");
  // A standard folder that does not exist is left out, but the one for unpacked archives is listed
  // though nothing has been unpacked yet.
  std::vector<app::LibraryFolder> folders = app::LibraryFolders({added});
  ASSERT_EQ(folders.size(), 2u) << "without ~/Games and ~/Игры: the unpacked archives and the added folder";
  EXPECT_EQ(folders[0].path, app::UnpackedGamesFolder());
  EXPECT_EQ(folders[1].path, added);
  EXPECT_TRUE(folders[1].added);

  home.MakeFolder("Games");
  home.MakeFolder("Игры");
  // Games comes in twice, as a standard folder and as an added one, and is listed once: with Игры,
  // the unpacked archives and Загрузки that makes four.
  folders = app::LibraryFolders({added, home.path() / "Games"});
  ASSERT_EQ(folders.size(), 4u);
  EXPECT_EQ(folders[0].path, home.path() / "Games");
  EXPECT_EQ(folders[1].path, home.path() / "Игры");
  EXPECT_FALSE(folders[0].added) << "a standard folder added stays standard";
}

TEST(LibraryFolders, TheAddedFoldersAreKeptAndReadBack) {
  TempFolder folder;
  // The "kadry" folder does not exist yet, so writing must create it along with the file.
  const std::filesystem::path file = folder.path() / "kadry" / "library.ini";
  EXPECT_TRUE(app::ReadAddedFolders(file).empty()) << "no file yet";
  const std::vector<std::filesystem::path> added{"/media/флешка/Игры", "/home/u/Загрузки"};
  ASSERT_TRUE(app::WriteAddedFolders(file, added));
  EXPECT_EQ(app::ReadAddedFolders(file), added);

  struct Case {
    const char* name;
    const char* bytes;
    std::vector<std::filesystem::path> folders;
  };
  // Paths are compared in normal form: "/a", "/a/" and "/a/./" are one folder. Section headers do
  // not matter, as the second row has none and the fourth reads "/d" under "[other]". Comments,
  // other keys and relative paths are passed over.
  const Case cases[] = {
      {"Windows line ends", "[folders]\r\nfolder=/a\r\nfolder=/b\r\n", {"/a", "/b"}},
      {"a folder twice", "folder=/a\nfolder=/a/\nfolder=/a/./\n", {"/a"}},
      {"a relative folder", "folder=games\nfolder=/b\n", {"/b"}},
      {"other lines", "[other]\nname=/a\n# folder=/c\nfolder=/d\n", {"/d"}},
      {"garbage", "\xFF\xFE\0\x01", {}},
  };
  for (const Case& c : cases) {
    folder.Write("case.ini", c.bytes);
    EXPECT_EQ(app::ReadAddedFolders(folder.path() / "case.ini"), c.folders) << c.name;
  }
}

TEST(PlayedGames, TheLatestTimeOfEachGame) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "kadry" / "played.txt";
  EXPECT_TRUE(app::ReadPlayedGames(file).empty());
  // Recording a game again updates its entry: 100 and then 200 for the first game leave a single
  // record of 200, and the other game's 300 is untouched.
  ASSERT_TRUE(app::RecordPlayed(file, "/games/Маяк", 100));
  ASSERT_TRUE(app::RecordPlayed(file, "/games/Вторая", 300));
  ASSERT_TRUE(app::RecordPlayed(file, "/games/Маяк", 200));
  EXPECT_EQ(app::ReadPlayedGames(file), (app::PlayedGames{{"/games/Маяк", 200}, {"/games/Вторая", 300}}));

  // A record is a whole non-negative number, a space and an absolute path. Of the two good lines
  // for "/a" the later time, 15, is kept over 12. A number with no path and an empty line are
  // skipped without spooling the lines around them.
  folder.Write("odd.txt", "12 /a\nnot a line\n-5 /b\n7x /c\n9 relative\n15 /a\n\n20\n");
  EXPECT_EQ(app::ReadPlayedGames(folder.path() / "odd.txt"), (app::PlayedGames{{"/a", 15}}))
      << "a time before 1970, a number with more after it, a relative folder: none is a record";
}

}  // namespace
