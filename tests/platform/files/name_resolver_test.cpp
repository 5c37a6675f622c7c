/*
 * Checks how names in code page 1251, with either slash and in any letter case, are matched to the
 * entries of a case-sensitive disk. Most tests build a small tree, resolve a name through the
 * fixture and compare the path below the test folder; others look at the flag that says the name
 * is not there. Many concern remembered folder listings: they age the folders, resolve once so
 * that a listing can be kept, change the disk and resolve again. Snapshots, steady stretches and
 * shared listings are ways to go on using a listing already read, and their tests pin down when a
 * change must be seen and when not.
 */
#include "platform/files/name_resolver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string_view>
#include <thread>

#include "platform/text/cp1251.h"
#include "temp_folder.h"

namespace {

using platform::NameResolver;
using testing_support::TempFolder;
using testing_support::W;

class NameResolverTest : public testing::Test {
 protected:
  // The host path below the test folder that `name` (given in UTF-8 for
  // readability, looked up in 1251) resolves to.
  std::string Resolve(std::u8string_view name) {
    // The relative path is worked out from the text alone, without asking the disk, so what is
    // compared is the spelling the resolver chose.
    return resolver_.Resolve(folder_.path(), W(name)).lexically_relative(folder_.path()).native();
  }

  TempFolder folder_;
  NameResolver resolver_;
};

TEST_F(NameResolverTest, MatchesEachComponentWithoutRegardToCase) {
  folder_.Write("Кадры/Кадр 1/диалог.ini", "");
  folder_.Write("звуки/Нажатие Меню.MP3", "");
  EXPECT_EQ(Resolve(u8"Кадры\\Кадр 1\\диалог.ini"), "Кадры/Кадр 1/диалог.ini");
  EXPECT_EQ(Resolve(u8"КАДРЫ\\кадр 1\\ДИАЛОГ.INI"), "Кадры/Кадр 1/диалог.ini");
  // A forward slash separates components as a backslash does, and the answer has forward slashes
  // in both cases.
  EXPECT_EQ(Resolve(u8"ЗВУКИ/нажатие меню.mp3"), "звуки/Нажатие Меню.MP3");
}

TEST_F(NameResolverTest, AnExactMatchWinsOverACaseBlindOne) {
  folder_.Write("ФОН.jpg", "upper");
  folder_.Write("фон.jpg", "lower");
  folder_.Write("Фон.JPG", "mixed");
  EXPECT_EQ(Resolve(u8"фон.jpg"), "фон.jpg");
  EXPECT_EQ(Resolve(u8"ФОН.jpg"), "ФОН.jpg");
  EXPECT_EQ(Resolve(u8"Фон.JPG"), "Фон.JPG");
  // No entry has this spelling, so any of the three may be taken; asking again must then give the
  // same one.
  const std::string blind = Resolve(u8"фОн.JpG");
  EXPECT_TRUE(blind == "ФОН.jpg" || blind == "фон.jpg" || blind == "Фон.JPG") << blind;
  EXPECT_EQ(blind, Resolve(u8"фОн.JpG")) << "the choice is stable";
}

TEST_F(NameResolverTest, FindsEntriesNamedInRaw1251) {
  // The names on disk are 1251 bytes here, not UTF-8. The path given back must carry those very
  // bytes, since it would not open the entry otherwise.
  folder_.Write(W(u8"Кадры"), "");
  folder_.MakeFolder(W(u8"Папка"));
  folder_.Write(W(u8"Папка") + "/" + W(u8"Файл.txt"), "");
  EXPECT_EQ(Resolve(u8"кадры"), W(u8"Кадры"));
  EXPECT_EQ(Resolve(u8"ПАПКА\\файл.TXT"), W(u8"Папка") + "/" + W(u8"Файл.txt"));
}

TEST_F(NameResolverTest, IgnoresTrailingBlanksAndDotsAndEmptyComponents) {
  folder_.Write("Кадры/Кадр/фон.jpg", "");
  // Blanks and dots come off the end of a folder's name as well as a file's, and in a mixed run:
  // "фон.jpg. " loses the blank and then the dot.
  EXPECT_EQ(Resolve(u8"Кадры\\Кадр \\фон.jpg. "), "Кадры/Кадр/фон.jpg");
  EXPECT_EQ(Resolve(u8"Кадры\\\\Кадр\\.\\фон.jpg"), "Кадры/Кадр/фон.jpg");
  // A component of nothing but blanks is empty once they are taken off, and drops out like the one
  // between two backslashes.
  EXPECT_EQ(Resolve(u8"Кадры\\  \\Кадр\\фон.jpg"), "Кадры/Кадр/фон.jpg");
  // "Другой" does not exist. The step up cancels it by name, so neither of them is in the answer.
  EXPECT_EQ(Resolve(u8"Кадры\\Другой\\..\\Кадр\\фон.jpg"), "Кадры/Кадр/фон.jpg");
}

TEST_F(NameResolverTest, WhatDoesNotExistIsNamedInUtf8) {
  folder_.MakeFolder("Кадры");
  // The part that exists takes the disk's spelling, кадры becoming Кадры; from the first missing
  // component on, the name stays as asked.
  EXPECT_EQ(Resolve(u8"кадры\\Новый\\игра.ini"), "Кадры/Новый/игра.ini");
  EXPECT_EQ(Resolve(u8"игра.ini"), "игра.ini");
}

TEST_F(NameResolverTest, ANulByteEndsTheName) {
  folder_.Write("a.txt", "");
  // The length of 16 takes in what follows the NUL, which a plain literal would lose: five bytes
  // of A.TXT, the NUL and ten more. None of those ten, steps up included, may reach the path.
  EXPECT_EQ(resolver_.Resolve(folder_.path(), std::string("A.TXT\0/../../etc", 16)), folder_.path() / "a.txt");
}

TEST_F(NameResolverTest, EntriesWithCharactersThe1251PageLacksNeverMatch) {
  folder_.Write("中.txt", "");
  // If the character were replaced by a question mark on its way to 1251, the entry would match
  // this name. It must be passed over, and the name come back as one that does not exist.
  EXPECT_EQ(Resolve(u8"?.txt"), "?.txt");
}

TEST_F(NameResolverTest, SeesChangesToAFolderItHasCached) {
  folder_.Write("Кадры/Кадр 1/старый.txt", "");
  // A folder that has just changed is read anew at each lookup, so the folders are made older
  // first; otherwise there would be no kept listing for the changes below to outdate.
  testing_support::AgeFolders(folder_.path());
  EXPECT_EQ(Resolve(u8"кадры\\КАДР 1\\Новый.TXT"), "Кадры/Кадр 1/Новый.TXT");

  folder_.Write("Кадры/Кадр 1/НОВЫЙ.txt", "");
  EXPECT_EQ(Resolve(u8"кадры\\КАДР 1\\Новый.TXT"), "Кадры/Кадр 1/НОВЫЙ.txt");

  // The rename changes the listing of the parent. The kept spelling of the folder has to go, and
  // with it whatever was remembered below the old path.
  std::filesystem::rename(folder_.path() / "Кадры/Кадр 1", folder_.path() / "Кадры/кадр 1");
  EXPECT_EQ(Resolve(u8"кадры\\КАДР 1\\Новый.TXT"), "Кадры/кадр 1/НОВЫЙ.txt");

  testing_support::AgeFolders(folder_.path());
  // This makes a second folder beside "кадр 1". Both match the name asked for, but the new one
  // matches it exactly, so a kept case-blind answer must give way.
  folder_.Write("Кадры/КАДР 1/НОВЫЙ.txt", "");
  EXPECT_EQ(Resolve(u8"кадры\\КАДР 1\\Новый.TXT"), "Кадры/КАДР 1/НОВЫЙ.txt") << "a new exact match wins";
}

TEST_F(NameResolverTest, ANewExactMatchInACachedFolderWins) {
  folder_.Write("Кадры/a.txt", "");
  testing_support::AgeFolders(folder_.path());
  EXPECT_EQ(Resolve(u8"КАДРЫ\\a.txt"), "Кадры/a.txt");
  // Asked again, so that the answer can come from what the first lookup left behind.
  EXPECT_EQ(Resolve(u8"КАДРЫ\\a.txt"), "Кадры/a.txt");
  folder_.Write("КАДРЫ/a.txt", "");
  // A case-blind answer that was kept may stand for this long before the resolver looks for a
  // better match, so the test waits 20 ms longer than that.
  std::this_thread::sleep_for(std::chrono::milliseconds(NameResolver::kRecheckCaseBlindMs + 20));
  EXPECT_EQ(Resolve(u8"КАДРЫ\\a.txt"), "КАДРЫ/a.txt");
}

TEST_F(NameResolverTest, SeesAFolderReplacedUnderTheSameName) {
  folder_.Write("Кадры/Кадр/a.txt", "");
  testing_support::AgeFolders(folder_.path());
  EXPECT_EQ(Resolve(u8"Кадры\\Кадр\\A.TXT"), "Кадры/Кадр/a.txt");
  std::filesystem::remove_all(folder_.path() / "Кадры/Кадр");
  // The folder is back under its old name with a file that differs in one letter's case. A listing
  // kept by path alone would still answer a.txt, which is gone.
  folder_.Write("Кадры/Кадр/A.txt", "");
  EXPECT_EQ(Resolve(u8"Кадры\\Кадр\\A.TXT"), "Кадры/Кадр/A.txt");
}

TEST_F(NameResolverTest, StepsAboveTheBaseFolder) {
  folder_.Write("Общее/Звуки/клик.mp3", "");
  folder_.MakeFolder("Игра");
  // The first step up has no folder before it to cancel, so it stays in the path and the lookup
  // goes on in the parent, letter case ignored there too. The comparison goes component by
  // component, so the ".." really has to be in the answer.
  EXPECT_EQ(resolver_.Resolve(folder_.path() / "Игра", W(u8"..\\общее\\звуки\\КЛИК.mp3")),
            folder_.path() / "Игра/../Общее/Звуки/клик.mp3");
}

// Whether a name leads out of its folder goes by the same walk, steps up
// that a folder before them undoes aside.
TEST(LeadsOutOf, OnlyAStepUpThatNothingUndoesLeadsOut) {
  struct Case {
    const char* name;
    bool out;
  };
  // What counts is whether the walk is ever above its start, not where it ends: a\b\..\..\..\c\d
  // goes down two and up three, so it leads out although it goes down again. Likewise a\..\..\a\x,
  // which enters a folder of the same name from outside. Three dots are a name, not a step up.
  const Case cases[] = {
      {"x", false},
      {"..", true},
      {"..\\x", true},
      {"../x", true},
      {"a\\..\\x", false},
      {"a\\..\\..\\x", true},
      {"a\\b\\..\\..\\..\\c\\d", true},
      {"a\\..\\..\\a\\x", true},
      {".\\x", false},
      {"...\\x", false},
      {"a\\.\\..\\x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::LeadsOutOf(c.name), c.out) << c.name;
}

TEST_F(NameResolverTest, AFileInThePlaceOfAFolderEndsTheLookup) {
  folder_.Write("Кадры", "a file, not a folder");
  // The first component matches the file and takes its spelling; a file has no entries, so the
  // rest is added as asked. The second call must give the same when the answer may come from
  // memory.
  EXPECT_EQ(Resolve(u8"кадры\\Кадр\\фон.jpg"), "Кадры/Кадр/фон.jpg");
  EXPECT_EQ(Resolve(u8"кадры\\Кадр\\фон.jpg"), "Кадры/Кадр/фон.jpg");
}

TEST_F(NameResolverTest, AFileCreatedInAFolderLookedUpBeforeIsFound) {
  folder_.MakeFolder("Игра");
  testing_support::AgeFolders(folder_.path());
  // Nothing matches yet, so the name's own spelling comes back. That a name was missing may be
  // remembered too, and creating the file must undo it, just as removing it must undo the match.
  EXPECT_EQ(Resolve(u8"игра\\ИГРА.INI"), "Игра/ИГРА.INI");
  folder_.Write("Игра/игра.ini", "");
  EXPECT_EQ(Resolve(u8"игра\\ИГРА.INI"), "Игра/игра.ini");
  std::filesystem::remove(folder_.path() / "Игра/игра.ini");
  EXPECT_EQ(Resolve(u8"игра\\ИГРА.INI"), "Игра/ИГРА.INI");
}

TEST_F(NameResolverTest, AFolderCreatedAfterANameInItWasMissingIsFound) {
  folder_.MakeFolder("Кадры");
  testing_support::AgeFolders(folder_.path());
  for (int asked = 0; asked < 2; ++asked) {
    EXPECT_TRUE(resolver_.ResolveEntry(folder_.path(), W(u8"кадры\\маяк\\фон.jpg")).absent) << "asked " << asked + 1;
  }
  // The write makes the folder Маяк along with the file. The name was missing because of that
  // folder, so the change to notice is the one in Кадры.
  folder_.Write("Кадры/Маяк/фон.jpg", "");
  EXPECT_FALSE(resolver_.ResolveEntry(folder_.path(), W(u8"кадры\\маяк\\фон.jpg")).absent);
  EXPECT_EQ(Resolve(u8"кадры\\маяк\\ФОН.JPG"), "Кадры/Маяк/фон.jpg");
}

TEST_F(NameResolverTest, ASteadyStretchSeesEachFolderAsItFirstFoundIt) {
  folder_.MakeFolder("Игра");
  testing_support::AgeFolders(folder_.path());
  resolver_.BeginSteady();
  // The first lookup within the stretch reads the folder while it is empty, and that view holds
  // for the lookups below.
  EXPECT_EQ(Resolve(u8"игра\\ИГРА.INI"), "Игра/ИГРА.INI");
  // Stretches nest: two begins need two ends, so the first EndSteady below still leaves the
  // listing fixed.
  resolver_.BeginSteady();
  folder_.Write("Игра/игра.ini", "");
  EXPECT_EQ(Resolve(u8"игра\\ИГРА.INI"), "Игра/ИГРА.INI") << "the folder as the stretch found it";
  EXPECT_EQ(Resolve(u8"игра\\Игра.ini"), "Игра/Игра.ini") << "for a name not looked up before too";
  resolver_.EndSteady();
  EXPECT_EQ(Resolve(u8"игра\\ИГРА.INI"), "Игра/ИГРА.INI") << "until the outermost stretch ends";
  resolver_.EndSteady();
  EXPECT_EQ(Resolve(u8"игра\\ИГРА.INI"), "Игра/игра.ini");
  resolver_.EndSteady();  // one end too many changes nothing
  std::filesystem::remove(folder_.path() / "Игра/игра.ini");
  // Had the surplus end upset the count and left the resolver steady, the file just removed would
  // still be given here.
  EXPECT_EQ(Resolve(u8"игра\\ИГРА.INI"), "Игра/ИГРА.INI");
}

TEST_F(NameResolverTest, ResolvesAgainstTheWorkingDirectory) {
  folder_.Write("Кадры/x.txt", "");
  testing_support::WorkingDirectory inFolder(folder_.path());
  // The base stays at the front of the answer as it was given, a lone dot, and is not turned into
  // a full path.
  EXPECT_EQ(resolver_.Resolve(".", W(u8"КАДРЫ\\X.TXT")), "./Кадры/x.txt");
}

TEST_F(NameResolverTest, TellsWhatItsListingsLack) {
  folder_.Write("Кадры/Маяк/фон.jpg", "");
  struct Case {
    std::u8string_view name;
    bool absent;
  };
  // A missing folder on the way makes a name absent just as a missing file at its end does, while
  // a name that ends at a folder counts as present.
  for (const Case& c : std::initializer_list<Case>{{u8"кадры\\маяк\\ФОН.JPG", false},
                                                   {u8"кадры\\маяк\\звук.mp3", true},
                                                   {u8"кадры\\Пристань\\фон.jpg", true},
                                                   {u8"кадры\\маяк", false}}) {
    for (int asked = 0; asked < 2; ++asked) {
      EXPECT_EQ(resolver_.ResolveEntry(folder_.path(), W(c.name)).absent, c.absent)
          << platform::Cp1251ToUtf8(W(c.name)) << ", asked " << asked + 1 << " times";
    }
  }
}

// A snapshot keeps the folders as it first read them, even a folder that has
// just changed and which a live resolver therefore reads anew each time.
TEST_F(NameResolverTest, ASnapshotKeepsWhatItFirstRead) {
  folder_.Write("Кадры/старый.txt", "");
  NameResolver snapshot(NameResolver::Freshness::Snapshot);
  EXPECT_TRUE(snapshot.ResolveEntry(folder_.path(), W(u8"кадры\\новый.txt")).absent);
  folder_.Write("Кадры/Новый.txt", "");
  // The file exists by now, but the lookup before it made the snapshot read Кадры, and that
  // reading goes on answering.
  EXPECT_TRUE(snapshot.ResolveEntry(folder_.path(), W(u8"кадры\\новый.txt")).absent);
  EXPECT_EQ(snapshot.Resolve(folder_.path(), W(u8"кадры\\СТАРЫЙ.txt")), folder_.path() / "Кадры/старый.txt");
  EXPECT_EQ(Resolve(u8"кадры\\новый.txt"), "Кадры/Новый.txt") << "a live resolver sees the new file";
}

// A snapshot, and a live resolver in a steady stretch, take short cuts (a
// name's folder walked once, answers not kept); they must still answer every
// name as the live resolver does.
TEST_F(NameResolverTest, ShortCutsAnswerAsTheLiveResolverDoes) {
  folder_.Write("Кадры/Маяк/фон.jpg", "");
  // Two files that differ in case alone: "Фон.jpg" matches neither exactly, so each resolver has
  // to choose, and all must choose alike.
  folder_.Write("Кадры/Маяк/ФОН.JPG", "");
  folder_.Write("Кадры/маяк 2/Звук.mp3", "");
  folder_.Write("Кадры/Маяк/Вложенная/a.txt", "");
  folder_.Write("Файл", "a file where a folder is asked for");
  testing_support::AgeFolders(folder_.path());
  NameResolver snapshot(NameResolver::Freshness::Snapshot);
  NameResolver steady;
  // Begun before the first lookup. The disk does not change during the loop, so a difference
  // between the resolvers can only come from the way they look names up.
  steady.BeginSteady();
  // Besides exact, case-blind and missing names, the list holds shapes that splitting a name into
  // folder and file could get wrong: a slash at either end, a trailing dot, a step up, and a file
  // where a folder is expected.
  for (const std::u8string_view name :
       {u8"Кадры\\Маяк\\фон.jpg", u8"кадры\\маяк\\Фон.jpg", u8"КАДРЫ\\МАЯК\\ФОН.JPG", u8"Кадры\\Маяк 2\\звук.MP3",
        u8"Кадры\\Маяк\\нет.txt", u8"Кадры\\Нет\\фон.jpg", u8"Кадры\\Маяк\\вложенная\\A.TXT", u8"Кадры\\Маяк\\фон.jpg.",
        u8"Кадры\\Маяк\\..\\Маяк\\фон.jpg", u8"Кадры\\Маяк\\", u8"Кадры\\Маяк", u8"файл\\a.txt", u8"\\Кадры\\Маяк",
        u8"Кадры/Маяк/фон.jpg"}) {
    // The second round repeats a name when its listings have been read and an answer may have been
    // kept, so both ways to an answer are compared.
    for (int asked = 0; asked < 2; ++asked) {
      const NameResolver::Resolved live = resolver_.ResolveEntry(folder_.path(), W(name));
      for (NameResolver* shortCut : {&snapshot, &steady}) {
        const NameResolver::Resolved taken = shortCut->ResolveEntry(folder_.path(), W(name));
        const std::string shown = platform::Cp1251ToUtf8(W(name)) + (shortCut == &steady ? ", steady" : ", snapshot");
        EXPECT_EQ(taken.path, live.path) << shown;
        EXPECT_EQ(taken.absent, live.absent) << shown;
        EXPECT_EQ(taken.kind, live.kind) << shown;
      }
    }
  }
}

// A resolver that shares listings takes another's listing of a folder only
// while the folder keeps the stamp it was listed with. Seen here through a
// file added behind the stamp's back (its folder's time set back as it was):
// a resolver that took the shared listing does not see it.
TEST_F(NameResolverTest, ASharedListingIsTakenWhileItsFolderKeepsItsStamp) {
  folder_.Write("Кадры/Маяк/фон.jpg", "");
  testing_support::AgeFolders(folder_.path());
  const std::filesystem::path lighthouse = folder_.path() / "Кадры/Маяк";
  const auto listedAt = std::filesystem::last_write_time(lighthouse);

  NameResolver helper;
  helper.ShareListingsWith(resolver_);
  // This lookup makes the helper list the folder under the stamp `listedAt` and so gives
  // resolver_, which has listed nothing yet, something to take over.
  EXPECT_FALSE(helper.ResolveEntry(folder_.path(), W(u8"кадры\\маяк\\ФОН.JPG")).absent);
  folder_.Write("Кадры/Маяк/звук.mp3", "");
  // The new file moved the folder's time. With the time put back, the folder looks as it did when
  // listed, though it holds one file more.
  std::filesystem::last_write_time(lighthouse, listedAt);

  const std::string sound = W(u8"кадры\\маяк\\звук.mp3");
  EXPECT_TRUE(resolver_.ResolveEntry(folder_.path(), sound).absent) << "taken from the helper's listing";
  EXPECT_FALSE(NameResolver().ResolveEntry(folder_.path(), sound).absent) << "a resolver of its own lists the folder";

  // An older time does as well as a newer one: the stamp has to be equal, not merely no later than
  // the listed one.
  std::filesystem::last_write_time(lighthouse, listedAt - std::chrono::seconds(10));
  EXPECT_FALSE(resolver_.ResolveEntry(folder_.path(), sound).absent) << "another stamp: the folder is listed anew";
  // The helper made the outdated listing itself and must drop it for the same reason.
  EXPECT_FALSE(helper.ResolveEntry(folder_.path(), sound).absent);
}

}  // namespace
