// A game downloaded as an archive plays from its archive: unpacked once
// into the user's data folder, played from there again while the archive
// stays as it was, unpacked anew with its saves kept when it changes, and
// refused, leaving nothing, when it is hostile or holds no game.
#include "app/library/archived_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "engine/game_files.h"
#include "engine/game_state.h"
#include "engine/game_words.h"
#include "engine/saved_game.h"
#include "platform/errors/error.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ArchiveEntry;
using testing_support::ReadAll;
using testing_support::U8;
using testing_support::W;

// A tiny game: its frame list and a frame folder with a picture.
const std::vector<ArchiveEntry> kGame = {{U8(u8"Кадры.txt"), "frames"}, {U8(u8"Маяк/фон.jpg"), "picture"}};

// Every path of a folder's tree, relative to it, in order.
std::vector<std::string> Tree(const fs::path& folder) {
  // A folder that is not there gives an empty list, so the tests can compare with an empty vector
  // whether or not the folder was ever made.
  std::vector<std::string> paths;
  std::error_code error;
  // With an error_code the constructor does not throw for a folder it cannot open: it yields the
  // end iterator and the loop runs zero times.
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    paths.push_back(entry.path().lexically_relative(folder).string());
  }
  // Directory iteration has no defined order, so the sort is what lets a test compare the result
  // with a fixed list.
  std::ranges::sort(paths);
  return paths;
}

// The names in a folder, in order.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// The name comes from the file system as UTF-8 and kSaveFile is in 1251, so the name is converted
// first. The comparison sets letter case aside, so "ИГРА.INI" and "игра.ini" both count as the
// save.
bool IsSaveName(const std::string& name) {
  return platform::SameText1251(engine::kSaveFile, platform::Utf8ToCp1251(name));
}

// The stream is a temporary, closed at the end of the statement, so the bytes can be read back by
// the next line. An existing file is cut to nothing first, which is how a test spoils an archive
// in place.
void WriteFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The user's data folder, where the copies go, is the test's own.
class ArchivedGames : public testing::Test {
 protected:
  void SetUp() override {
    // The pointer leads into the environment itself, and the setenv below may make it stale. The
    // value is therefore copied into a string before the variable is changed.
    const char* saved = std::getenv("XDG_DATA_HOME");
    if (saved) savedDataHome_ = saved;
    setenv("XDG_DATA_HOME", (home_.path() / "data").c_str(), 1);
  }
  void TearDown() override {
    // A variable that was not set differs from one set to nothing. The optional keeps the two
    // apart, so the first is removed again and the second restored as empty.
    if (savedDataHome_) {
      setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }

  // A zip of the entries, their names flagged as UTF-8, at `relative`
  // under the test's folder.
  fs::path Zip(const fs::path& relative, const std::vector<ArchiveEntry>& entries) const {
    // Calling this again with the same relative path is how a test changes an archive: the path,
    // which the copy is found by, stays the same while the contents differ.
    fs::path archive = home_.path() / relative;
    fs::create_directories(archive.parent_path());
    testing_support::WriteArchive(archive, "zip", entries, true, "zip:hdrcharset=UTF-8");
    return archive;
  }
  // The path is spelled out by hand and not asked of app::UnpackedGamesFolder(), so the first test
  // compares two independent answers, and the others notice if the copies move.
  fs::path Games() const { return home_.path() / "data" / "kadry" / "games"; }

  // It is built before SetUp runs and destroyed after TearDown, so the data folder variable points
  // into it only while it exists.
  testing_support::TempFolder home_;

 private:
  std::optional<std::string> savedDataHome_;
};

TEST_F(ArchivedGames, TheCopiesGoUnderTheUsersDataFolder) { EXPECT_EQ(app::UnpackedGamesFolder(), Games()); }

TEST_F(ArchivedGames, EachKindOfArchivePlaysFromItsCopy) {
  // "Кадры.txt" and "Маяк/фон.jpg" as 866 and 1251 write them.
  const std::vector<ArchiveEntry> in866 = {{"\x8A\xA0\xA4\xE0\xEB.txt", "frames"},
                                           {"\x8C\xA0\xEF\xAA/\xE4\xAE\xAD.jpg", "picture"}};
  const std::vector<ArchiveEntry> in1251 = {{"\xCA\xE0\xE4\xF0\xFB.txt", "frames"},
                                            {"\xCC\xE0\xFF\xEA/\xF4\xEE\xED.jpg", "picture"}};
  struct Case {
    const char* what;
    const char* file;
    // Names the archive format to write or, where entries is empty, the ready-made file to copy.
    // The loop below tells the two by the entries alone.
    const char* format;  // with no entries, a file of tests/data (see make_rar.py)
    std::vector<ArchiveEntry> entries;
    bool utf8Names;
    const char* options;
    const char* game;  // where the game is in the copy
  };
  const Case cases[] = {
      {"zip in 866, no UTF-8 flag", "Маяк.zip", "zip", in866, false, nullptr, ""},
      {"zip flagged UTF-8", "Маяк.zip", "zip", kGame, true, "zip:hdrcharset=UTF-8", ""},
      {"zip in 1251", "Маяк.ZIP", "zip", in1251, false, nullptr, ""},
      {"7z", "Маяк.7z", "7zip", kGame, true, nullptr, ""},
      {"rar with Unicode names", "Маяк.rar", "game.rar", {}, false, nullptr, ""},
      {"rar with names in 866", "Маяк.rar", "game-866.rar", {}, false, nullptr, ""},
      {"the game in its folder",
       "Маяк.zip",
       "zip",
       {{U8(u8"Маяк/Кадры.txt"), "frames"}, {U8(u8"Маяк/Маяк/фон.jpg"), "picture"}},
       true,
       "zip:hdrcharset=UTF-8",
       "Маяк"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing_support::TempFolder downloads;
    const fs::path archive = downloads.path() / c.file;
    // The rar cases come this way: their archives are copied from the test data under the Cyrillic
    // name, since the copy's folder is named after the archive's file.
    if (c.entries.empty()) {
      fs::copy_file(fs::path(KADRY_TEST_DATA) / c.format, archive);
    } else {
      testing_support::WriteArchive(archive, c.format, c.entries, c.utf8Names, c.options);
    }
    const fs::path game = app::OpenArchivedGame(archive);
    // The empty case needs a branch of its own: joining an empty path adds a trailing separator,
    // and "Маяк/" does not compare equal to "Маяк" in std::filesystem.
    EXPECT_EQ(game, std::string(c.game).empty() ? Games() / "Маяк" : Games() / "Маяк" / c.game);
    // Reading by the UTF-8 names also checks the decoding: had the names been taken in the wrong
    // code page, the files would lie under other names and these reads would not find them.
    EXPECT_EQ(ReadAll(game / "Кадры.txt"), "frames");
    EXPECT_EQ(ReadAll(game / "Маяк" / "фон.jpg"), "picture");
    // Looking the copy up must give the same folder as unpacking did, including the inner folder
    // when the game lies in one.
    EXPECT_EQ(app::UnpackedGameOf(archive), game);
    // Each case expects the plain name "Маяк". A copy left by the case before, made from another
    // archive, could hold that name and push this one to a name with a suffix.
    fs::remove_all(Games());
  }
}

TEST_F(ArchivedGames, TheGameIsTheShallowestFolderWithTheFrameList) {
  struct Case {
    const char* what;
    std::vector<std::string> frameLists;
    const char* game;
  };
  // Depth decides before name. In the third row "а/б" sorts before "я" but is two folders down
  // against one, so "я" is the game. The name settles it just between equals, as in the fourth
  // row. Three folders down is still found; the next test shows that four is refused.
  const Case cases[] = {
      {"at the top, in capitals", {"КАДРЫ.TXT"}, ""},
      {"at the top, beside a deeper one", {"Кадры.txt", "старое/Кадры.txt"}, ""},
      {"the shallower of two, though it comes later by name", {"а/б/Кадры.txt", "я/Кадры.txt"}, "я"},
      {"the first by name of two as deep", {"я/Кадры.txt", "а/Кадры.txt"}, "а"},
      {"three folders down", {"Игры/Автор/Маяк/Кадры.txt"}, "Игры/Автор/Маяк"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ArchiveEntry> entries;
    for (const std::string& name : c.frameLists) entries.push_back({name, "frames"});
    const fs::path archive = Zip("Маяк.zip", entries);
    const fs::path game = app::OpenArchivedGame(archive);
    EXPECT_EQ(game, std::string(c.game).empty() ? Games() / "Маяк" : Games() / "Маяк" / c.game);
    EXPECT_EQ(app::UnpackedGameOf(archive), game);
    // The archive has the same path in every case, so a copy left here would be taken for an
    // earlier copy of the next case's archive. Removing it makes each case unpack from nothing.
    fs::remove_all(Games());
  }
}

TEST_F(ArchivedGames, AnArchiveThatCannotBePlayedIsRefusedAndLeavesNothing) {
  // Errors carry their text in 1251, so the expected messages are converted with W. The catch
  // below converts back to UTF-8 just for printing.
  const std::string noGame = W(u8"The archive \"Маяк.zip\" holds no game: no folder in it has Кадры.txt.");
  struct Case {
    const char* what;
    std::vector<ArchiveEntry> entries;  // none: no archive at all
    std::string message;                // the whole message, or how it starts
  };
  // The first three open as archives but hold no game: the frame list is absent, one level too
  // deep, or a folder, since "Кадры.txt/фон.jpg" makes "Кадры.txt" a folder. The next two are
  // refused for a single entry though a frame list is present by name. The last is plain text
  // under a zip's name.
  const Case cases[] = {
      {"no frame list", {{"readme.txt", "a game to come"}}, noGame},
      {"the frame list four folders down", {{U8(u8"1/2/3/4/Кадры.txt"), "frames"}}, noGame},
      {"a folder named as the frame list", {{U8(u8"Кадры.txt/фон.jpg"), "picture"}}, noGame},
      {"a name outside its folder",
       {{"../outside.txt", "x"}, {U8(u8"Кадры.txt"), "frames"}},
       W(u8"The archive \"Маяк.zip\" cannot be played: \"../outside.txt\" lies outside")},
      {"a link",
       {{U8(u8"Кадры.txt"), "/etc/passwd", ArchiveEntry::Link}},
       W(u8"The archive \"Маяк.zip\" cannot be played: \"Кадры.txt\" is a link")},
      {"no archive at all", {}, W(u8"The archive \"Маяк.zip\" cannot be played: ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing_support::TempFolder downloads;
    const fs::path archive =
        c.entries.empty() ? downloads.Write("Маяк.zip", "only words") : downloads.path() / "Маяк.zip";
    if (!c.entries.empty()) testing_support::WriteArchive(archive, "zip", c.entries, true, "zip:hdrcharset=UTF-8");
    // EXPECT_THROW would not show the message, so the exception is caught by hand. ADD_FAILURE
    // does not end the test, and the checks for leftovers below still run if the archive was
    // played.
    try {
      app::OpenArchivedGame(archive);
      ADD_FAILURE() << "played";
    } catch (const platform::Error& error) {
      // Comparing the start serves both kinds of expectation: a whole message is its own
      // beginning, and a partial one leaves the rest of the wording open.
      EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << platform::Cp1251ToUtf8(error.what());
    }
    // The whole tree is listed, not just the top, so a half-unpacked copy or a working folder at
    // any depth would show.
    EXPECT_EQ(Tree(Games()), std::vector<std::string>{});
    // The archive must still be there, and nothing may have been unpacked beside it.
    EXPECT_EQ(Tree(downloads.path()), std::vector<std::string>{"Маяк.zip"});
    EXPECT_EQ(app::UnpackedGameOf(archive), std::nullopt);
  }
}

TEST_F(ArchivedGames, NeverUnpackedOrNoFileThereIsNoCopy) {
  // Looking up does not unpack: the archive is there and playable, and still has no copy.
  EXPECT_EQ(app::UnpackedGameOf(Zip("Маяк.zip", kGame)), std::nullopt);
  EXPECT_EQ(app::UnpackedGameOf(home_.path() / "Нет.zip"), std::nullopt);
  // The same missing file that gives an empty answer when looked up is an error when it is to be
  // played.
  EXPECT_THROW(app::OpenArchivedGame(home_.path() / "Нет.zip"), platform::Error);
}

TEST_F(ArchivedGames, OpenedAgainTheCopyPlaysAsItIs) {
  const fs::path archive = Zip("Маяк.zip", kGame);
  const fs::path game = app::OpenArchivedGame(archive);
  // A mark that is not in the archive: unpacking anew would replace the folder and lose it, so its
  // survival shows that the second call reused the copy.
  WriteFile(game / "added.txt", "the copy's own");
  EXPECT_EQ(app::OpenArchivedGame(archive), game);
  EXPECT_EQ(ReadAll(game / "added.txt"), "the copy's own") << "unpacked again";
  EXPECT_EQ(app::UnpackedGameOf(archive), game);
}

// The player's save, as the game wrote it: its score tells it from others.
void SaveScore(const fs::path& game, int score) {
  // The save is written and read through the engine's own GameFiles, so these helpers find it by
  // the same rules as a running game does, wherever and in whatever letter case it lies.
  engine::GameFiles files(game, game);
  engine::GameState state;
  state.score = score;
  engine::WriteSavedGame(files, 1, state);
}
int SavedScore(const fs::path& game) {
  engine::GameFiles files(game, game);
  return engine::ReadSavedGame(files, engine::GameState()).score;
}

TEST_F(ArchivedGames, AChangedArchiveIsUnpackedAnewWithTheSavesOfTheOldCopy) {
  struct Case {
    const char* what;
    std::vector<ArchiveEntry> changed;
    const char* game;  // where the game is in the new copy
  };
  // The second row moves the game within the copy, from "Маяк" to "Маяк/Маяк", so the save must
  // follow the game and not its old relative path. The third brings a save of its own, which must
  // lose to the player's.
  const Case cases[] = {
      {"packed alike", {{U8(u8"Кадры.txt"), "frames, version 2"}}, ""},
      {"packed in a folder now", {{U8(u8"Маяк/Кадры.txt"), "frames, version 2"}}, "Маяк"},
      {"with a save of its author's in capitals",
       {{U8(u8"Кадры.txt"), "frames, version 2"}, {U8(u8"ИГРА.INI"), W(u8"[игра]\r\nрепа=1\r\n")}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path archive = Zip("Маяк.zip", kGame);
    const fs::path old = app::OpenArchivedGame(archive);
    SaveScore(old, 42);
    // The engine is asked for the path, so the test does not depend on the letter case the save
    // was written in.
    const fs::path save = engine::GameFiles(old, old).Find(engine::Place::GameFolder, engine::kSaveFile).path;
    // Set back an hour, the save has a time that a file written during the test would not have by
    // chance. The check on the carried save then tells a kept time from a new one.
    const fs::file_time_type savedAt = fs::last_write_time(save) - std::chrono::hours(1);
    fs::last_write_time(save, savedAt);
    const fs::file_time_type packedAt = fs::last_write_time(archive);
    Zip("Маяк.zip", c.changed);
    // Both archives are written within moments, perhaps inside one tick of the file system's
    // clock. Moving the second ten seconds on makes its time differ for certain.
    fs::last_write_time(archive, packedAt + std::chrono::seconds(10));
    // The old folder still exists at this point, but it no longer matches its archive, so the
    // lookup does not offer it.
    EXPECT_EQ(app::UnpackedGameOf(archive), std::nullopt) << "the copy of the archive as it was";

    const fs::path game = app::OpenArchivedGame(archive);
    EXPECT_EQ(game, std::string(c.game).empty() ? Games() / "Маяк" : Games() / "Маяк" / c.game);
    EXPECT_EQ(ReadAll(game / "Кадры.txt"), "frames, version 2");
    // Unpacking over the old copy would leave this picture behind, as no changed archive holds
    // one. In the second case it would even lie inside the new game's folder.
    EXPECT_FALSE(fs::exists(Games() / "Маяк" / "Маяк" / "фон.jpg")) << "the old copy's";
    // This holds in the third case too, where the archive brought a save of its own: the player's
    // score wins.
    EXPECT_EQ(SavedScore(game), 42);
    const fs::path carried = engine::GameFiles(game, game).Find(engine::Place::GameFolder, engine::kSaveFile).path;
    EXPECT_EQ(fs::last_write_time(carried), savedAt) << "the newer of two saves is told by its time";
    // On a file system that tells letter case apart, "ИГРА.INI" from the archive and the player's
    // "игра.ini" could lie side by side, and which one is read would be left to chance.
    EXPECT_EQ(std::ranges::count_if(Names(game), IsSaveName), 1) << "one save, whatever its letter case";
    // A new copy being unpacked, or an old one set aside, would show up here if it were not
    // cleared away.
    EXPECT_EQ(Names(Games()), std::vector<std::string>{"Маяк"}) << "nothing else beside the copy";
    EXPECT_EQ(app::UnpackedGameOf(archive), game);
    fs::remove_all(Games());
  }
}

TEST_F(ArchivedGames, AChangedArchiveThatCannotBePlayedLeavesTheOldCopy) {
  const fs::path archive = Zip("Маяк.zip", kGame);
  const fs::path game = app::OpenArchivedGame(archive);
  SaveScore(game, 42);
  // Two ways to fail follow: a file that is no archive, and then a sound zip with no frame list.
  // Neither may touch the copy made before.
  WriteFile(archive, "a download cut short");
  EXPECT_THROW(app::OpenArchivedGame(archive), platform::Error);
  Zip("Маяк.zip", {{"readme.txt", "no game"}});
  EXPECT_THROW(app::OpenArchivedGame(archive), platform::Error);
  EXPECT_EQ(ReadAll(game / "Кадры.txt"), "frames");
  EXPECT_EQ(SavedScore(game), 42);
  EXPECT_EQ(Names(Games()), std::vector<std::string>{"Маяк"});
  // The copy and its save are still on disk, yet it is not offered for this archive, whose
  // contents are no longer those it was made from.
  EXPECT_EQ(app::UnpackedGameOf(archive), std::nullopt);
}

// A copy's name is taken by another archive's copy, or by a game the user
// put there: each plays from a folder of its own, found again.
TEST_F(ArchivedGames, TwoArchivesOfOneNameKeepTwoCopies) {
  // The two share a file name and differ by folder, so the name alone cannot tell whose copy is
  // whose.
  const fs::path first = Zip("Загрузки/Маяк.zip", kGame);
  const fs::path second = Zip("Игры/Маяк.zip", {{U8(u8"Кадры.txt"), "the other's frames"}});
  const fs::path firstGame = app::OpenArchivedGame(first);
  const fs::path secondGame = app::OpenArchivedGame(second);
  EXPECT_EQ(firstGame, Games() / "Маяк");
  EXPECT_EQ(secondGame.parent_path(), Games());
  // Just the start of the name is pinned; what follows the bracket is left to the code under test.
  EXPECT_TRUE(secondGame.filename().string().starts_with("Маяк (")) << secondGame;
  EXPECT_EQ(ReadAll(firstGame / "Кадры.txt"), "frames");
  EXPECT_EQ(ReadAll(secondGame / "Кадры.txt"), "the other's frames");
  // Opening both once more must lead each to its own folder. A mix-up would return the other's
  // path or add a third folder, which the count at the end would catch.
  EXPECT_EQ(app::OpenArchivedGame(first), firstGame);
  EXPECT_EQ(app::OpenArchivedGame(second), secondGame);
  EXPECT_EQ(app::UnpackedGameOf(second), secondGame);
  EXPECT_EQ(Names(Games()).size(), 2U);
}

TEST_F(ArchivedGames, AGameTheUserPutInTheFolderStaysAsItIs) {
  // A folder made by hand under the name the copy would take, with no archive behind it. It must
  // be neither played in place of the archive nor overwritten.
  const fs::path own = Games() / "Маяк";
  fs::create_directories(own);
  WriteFile(own / "Кадры.txt", "the user's frames");
  const fs::path game = app::OpenArchivedGame(Zip("Маяк.zip", kGame));
  EXPECT_NE(game, own);
  EXPECT_EQ(ReadAll(game / "Кадры.txt"), "frames");
  // The listing shows that nothing was added to the user's folder, not even a mark of the
  // program's own.
  EXPECT_EQ(Names(own), std::vector<std::string>{"Кадры.txt"});
  EXPECT_EQ(ReadAll(own / "Кадры.txt"), "the user's frames");
}

// The copy takes the saves as any game folder the user may write to does,
// not the fallback in the user's data folder.
TEST_F(ArchivedGames, TheSavesGoIntoTheCopy) {
  const fs::path game = app::OpenArchivedGame(Zip("Маяк.zip", kGame));
  SaveScore(game, 7);
  engine::GameFiles files(game, game);
  EXPECT_TRUE(fs::is_regular_file(game / "игра.ini"));
  // The fallback lies under the test's own data folder, so a save of the person running the tests
  // cannot upset this check.
  EXPECT_FALSE(fs::exists(engine::UserSaveFile(files).path));
  EXPECT_EQ(SavedScore(game), 7);
}

// The name alone is judged, so no file needs to exist and the fixture is not used. The last
// extension counts: "Маяк.rar.txt" is out. ".zip" is a bare hidden name without an extension in
// std::filesystem's terms, and a trailing slash leaves no file name.
TEST(ArchiveName, IsThatOfAZip7zOrRarLetterCaseAside) {
  struct Case {
    const char* name;
    bool archive;
  };
  const Case cases[] = {
      {"Маяк.zip", true},   {"/home/u/Игры/Маяк.ZIP", true},
      {"Маяк.7z", true},    {"Маяк.7Z", true},
      {"Маяк.rar", true},   {"Маяк.RaR", true},
      {"Маяк", false},      {"Маяк.tar.gz", false},
      {"Маяк.zipx", false}, {"Маяк.rar.txt", false},
      {".zip", false},      {"zip", false},
      {"Маяк.zip/", false}, {"Кадры.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(app::IsArchiveName(c.name), c.archive) << c.name;
}

}  // namespace
