/*
 * Checks how the names a game writes become files of the host, and what is told when a file is not
 * there. A lookup takes a place and a CP1251 name and gives a host file that holds both the path
 * to open and the name to show in messages; the size, existence and reading functions then work on
 * that result. Lookups ignore letter case and accept backslashes between folders. Tests that use
 * the working directory switch it for their own scope, and must do so before the lookup, not
 * before the lookup object is made.
 */
#include "engine/file_services.h"

#include <gtest/gtest.h>

#include "engine/game_files.h"
#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/files/text_list.h"
#include "platform/text/cp1251.h"
#include "temp_folder.h"

namespace {

using engine::FileSizeOf;
using engine::Place;
using testing_support::TempFolder;
using testing_support::W;

// The size is 0 both for an empty file and for a folder, and -1 only when nothing is found, so a
// caller can tell an empty entry from a missing one.
TEST(FileSizeOf, GivesTheSizeOfEveryKindOfEntry) {
  TempFolder folder;
  folder.Write("Кадры.txt", "abc\r\n");
  folder.Write("пусто.txt", "");
  folder.MakeFolder("Папка.txt");
  engine::GameFiles files(folder.path());
  struct Case {
    std::u8string_view name;
    int32_t size;
  };
  // The five bytes are "abc" and its line end. The names differ in case from those on disk, and
  // the last one looks for an entry below a folder that is empty.
  const Case cases[] = {
      {u8"кадры.TXT", 5}, {u8"Пусто.txt", 0}, {u8"папка.txt", 0}, {u8"нет.txt", -1}, {u8"Папка.txt\\нет", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FileSizeOf(files.Find(Place::GameFolder, W(c.name))), c.size) << W(c.name);
}

TEST(StripTabs, RemovesEveryTabAndNothingElse) {
  EXPECT_EQ(engine::StripTabs(W(u8"\tКадр 1\t")), W(u8"Кадр 1"));
  // Tabs vanish without leaving a space, also two in a row, while the spaces within and at the end
  // stay.
  EXPECT_EQ(engine::StripTabs("a\tb\t\tc d "), "abc d ");
  EXPECT_EQ(engine::StripTabs("\t\t"), "");
  EXPECT_EQ(engine::StripTabs(""), "");
}

TEST(GameFiles, TheGameFolderAndTheWorkingDirectoryAreLookedUpApart) {
  TempFolder game;
  TempFolder elsewhere;
  game.Write("Кадры.txt", "in the game folder");
  elsewhere.Write("Кадры.txt", "in the working directory");
  engine::GameFiles files(game.path());
  // The lookup object already exists when the directory changes, so the working directory has to
  // be taken at each lookup and not remembered from construction.
  testing_support::WorkingDirectory workingDir(elsewhere.path());

  const auto inGame = files.Find(Place::GameFolder, W(u8"КАДРЫ.txt"));
  const auto inWorkingDir = files.Find(Place::WorkingDir, W(u8"КАДРЫ.txt"));
  EXPECT_EQ(testing_support::ReadAll(inGame.path), "in the game folder");
  EXPECT_EQ(testing_support::ReadAll(inWorkingDir.path), "in the working directory");
  // The shown name keeps the case that was asked for, КАДРЫ.txt, although the file found is
  // Кадры.txt. Only a lookup in the game folder puts the folder's path before it.
  EXPECT_EQ(inGame.name, W(u8"КАДРЫ.txt").insert(0, game.path().native() + "/"));
  EXPECT_EQ(inWorkingDir.name, W(u8"КАДРЫ.txt"));
}

// A message names a file by its full path in the host's form, or by the
// name the game wrote when it quotes that: never a path of "/" and "\\".
TEST(GameFiles, MessagesNameAFullPathInTheHostsForm) {
  TempFolder game;
  TempFolder elsewhere;
  engine::GameFiles files(game.path());
  testing_support::WorkingDirectory workingDir(elsewhere.path());
  const std::string gameFolder = game.path().native();
  // Neither lambda captures anything, so both convert to the plain function pointer the table
  // holds.
  const auto read = [](const platform::HostFile& file) { platform::ReadFileBytes(file, platform::kTextLimit); };
  const auto list = [](const platform::HostFile& file) { platform::ReadTextList(file); };
  struct Case {
    const char* what;
    Place place;
    std::u8string_view name;
    void (*open)(const platform::HostFile& file);
    std::string told;  // UTF-8
  };
  // In the first case the backslash of the game's name becomes a slash below the game folder. A
  // name looked up in the working directory is quoted untouched, with its backslashes.
  const Case cases[] = {
      {"a file of the game folder", Place::GameFolder, u8"звуки\\нет.txt", read, gameFolder + "/звуки/нет.txt"},
      {"a list of the game folder", Place::GameFolder, u8"Кадры.txt", list, gameFolder + "/Кадры.txt"},
      {"a list as the game wrote it", Place::WorkingDir, u8"Кадры\\Кадр 2\\Рандом_Ответ 1.txt", list,
       "Кадры\\Кадр 2\\Рандом_Ответ 1.txt"},
  };
  for (const Case& c : cases) {
    try {
      c.open(files.Find(c.place, W(c.name)));
      ADD_FAILURE() << c.what << ": opened a file that is not there";
    } catch (const platform::Error& error) {
      // The message is CP1251 while the expected text is UTF-8. Only its beginning is compared,
      // since the host's own reason follows.
      const std::string message = platform::Cp1251ToUtf8(error.what());
      EXPECT_TRUE(message.starts_with("Cannot open file \"" + c.told + "\". ")) << c.what << ": " << message;
    }
  }
}

// Started in its game's folder, here reached through a link, the player
// finds the game's files where they are, and its messages still name them by
// the game folder's path.
TEST(GameFiles, AGameFolderThatIsTheWorkingDirectoryIsOneFolder) {
  TempFolder game;
  TempFolder elsewhere;
  game.Write("Кадры.txt", "in the game folder");
  // The link gives the same folder a second spelling, so comparing the two paths as text would
  // take them for different folders.
  std::filesystem::create_directory_symlink(game.path(), elsewhere.path() / "link");
  testing_support::WorkingDirectory workingDir(elsewhere.path() / "link");
  engine::GameFiles files(game.path());

  const auto inGame = files.Find(Place::GameFolder, W(u8"КАДРЫ.txt"));
  EXPECT_EQ(testing_support::ReadAll(inGame.path), "in the game folder");
  // Both places must give the very same path, or one file could be treated as two.
  EXPECT_EQ(inGame.path, files.Find(Place::WorkingDir, W(u8"кадры.TXT")).path);
  EXPECT_EQ(inGame.name, W(u8"КАДРЫ.txt").insert(0, game.path().native() + "/"));
  // The file is made after the folder was first looked through, so an earlier lookup must not hide
  // it from a later one.
  game.Write("Новый.txt", "made later");
  EXPECT_EQ(testing_support::ReadAll(files.Find(Place::GameFolder, W(u8"новый.txt")).path), "made later");
}

// A file its folder's listing lacks is read as missing without asking the
// host, with the host's own message; a file made since is found by the next
// lookup.
TEST(GameFiles, AFileMissingFromItsFolderReadsAsMissing) {
  TempFolder game;
  game.Write("Кадры/Кадр/диалог.ini", "");
  engine::GameFiles files(game.path());
  // The middle folder is asked for as "кадр" but stands on disk as "Кадр", so letter case is
  // ignored in folders as well as in file names.
  const auto find = [&] { return files.Find(Place::GameFolder, W(u8"Кадры\\кадр\\звук.mp3")); };
  std::string missingMessage;
  {
    // The block bounds the life of this object: it is gone before the sound is written below, and
    // the lookup after that must see the new file.
    const engine::GameFiles::Steady step(files);
    const platform::HostFile sound = find();
    EXPECT_TRUE(sound.absent);
    EXPECT_EQ(FileSizeOf(sound), -1);
    EXPECT_FALSE(engine::FileExists(sound));
    // The trying read gives an empty optional for a missing file, where the plain read below
    // throws.
    EXPECT_EQ(platform::TryReadFileBytes(sound, platform::kTextLimit), std::nullopt);
    try {
      platform::ReadFileBytes(sound, platform::kTextLimit);
      ADD_FAILURE() << "read a file missing from its folder";
    } catch (const platform::Error& error) {
      missingMessage = error.what();
    }
  }
  game.Write("Кадры/Кадр/звук.mp3", "sound");
  const platform::HostFile sound = find();
  EXPECT_FALSE(sound.absent);
  EXPECT_EQ(FileSizeOf(sound), 5);
  EXPECT_EQ(platform::TryReadFileBytes(sound, platform::kTextLimit), "sound");
  // This result was found while the file existed, so it is not marked absent and reading it really
  // asks the host. The error that gives is the model for the message kept above.
  std::filesystem::remove(sound.path);
  try {
    platform::ReadFileBytes(sound, platform::kTextLimit);
    ADD_FAILURE() << "read a removed file";
  } catch (const platform::Error& error) {
    EXPECT_EQ(error.what(), missingMessage);
  }
}

}  // namespace
