/*
 * Checks a profile file, sections of key=value lines, on a real disk: reading with defaults,
 * writing through to the file, and what is left when a write fails or its process is killed. The
 * rule behind the later tests is that a write replaces the file as a whole, so a reader finds one
 * complete version. To make a torn file visible, 200 keys are given the same version number: a
 * mixture shows as two numbers, a cut as a missing key.
 */
#include "platform/files/profile_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/errors/error.h"
#include "temp_folder.h"

namespace {

using platform::HostFile;
using platform::ProfileFile;
using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::W;

TEST(ProfileFile, ReadsStringsAndIntegersFromDisk) {
  TempFolder folder;
  // The quotes save the blank after the colon, $ starts a hexadecimal number ($FF is 255), and
  // "abc" is no number, so reading it as one gives the default.
  const auto path = folder.Write("s.ini", W(u8"[вывод]\r\nочкитекст= \"Очки: \" \r\nочкицвет=$FF\r\nплохо=abc\r\n"));
  const ProfileFile ini(HostFile{path, "s.ini"});
  EXPECT_EQ(ini.ReadString(W(u8"ВЫВОД"), W(u8"очкитекст"), ""), W(u8"Очки: "));
  EXPECT_EQ(ini.ReadInteger(W(u8"вывод"), W(u8"очкицвет"), 0), 255);
  EXPECT_EQ(ini.ReadInteger(W(u8"вывод"), W(u8"плохо"), 7), 7);
  EXPECT_EQ(ini.ReadInteger(W(u8"вывод"), W(u8"нет"), -1), -1);
}

TEST(ProfileFile, IntegersOutOfRangeGiveTheDefault) {
  TempFolder folder;
  // One below the lowest 32-bit number, a hexadecimal number of nine digits where eight fill 32
  // bits, and the lowest number itself, which is still accepted.
  const auto path = folder.Write("d.ini", "[a]\r\nlow=-2147483649\r\nlong=0x123456789\r\nok=-2147483648\r\n");
  const ProfileFile ini(HostFile{path, "d.ini"});
  EXPECT_EQ(ini.ReadInteger("a", "low", 11), 11);
  EXPECT_EQ(ini.ReadInteger("a", "long", 12), 12);
  EXPECT_EQ(ini.ReadInteger("a", "ok", 13), INT32_MIN);
}

TEST(ProfileFile, AMissingFileOrAFolderReadsAsEmpty) {
  TempFolder folder;
  folder.MakeFolder("dir.ini");
  for (const char* name : {"missing.ini", "dir.ini"}) {
    const ProfileFile ini(HostFile{folder.path() / name, name});
    EXPECT_EQ(ini.ReadString("s", "k", "d"), "d") << name;
    EXPECT_EQ(ini.ReadInteger("s", "k", 3), 3) << name;
  }
}

TEST(ProfileFile, WritesCreateTheFileAndKeepWhatElseItHolds) {
  TempFolder folder;
  const auto path = folder.path() / "game.ini";
  {
    // There is no file yet: the first write has to make it, with the section header, and the
    // second adds its key under the same header.
    ProfileFile ini(HostFile{path, "game.ini"});
    ini.WriteInteger("a", "n", -5);
    ini.WriteString("a", "s", "text");
  }
  EXPECT_EQ(ReadAll(path), "[a]\r\nn=-5\r\ns=text\r\n");

  folder.Write("game.ini", "; kept\r\n[other]\r\nx=1\r\n[a]\r\nn=1\r\n");
  ProfileFile ini(HostFile{path, "game.ini"});
  // "A" and "N" find [a] and n, whose spelling in the file stays as it was; the comment and the
  // other section keep their bytes.
  ini.WriteInteger("A", "N", 2147483647);
  EXPECT_EQ(ReadAll(path), "; kept\r\n[other]\r\nx=1\r\n[a]\r\nn=2147483647\r\n");
  // A new object, so the number comes from the disk and not from what the writing object holds.
  EXPECT_EQ(ProfileFile(HostFile{path, "game.ini"}).ReadInteger("a", "n", 0), 2147483647);
}

TEST(ProfileFile, WritingKeepsThePermissionsOfTheFile) {
  TempFolder folder;
  const auto path = folder.Write("game.ini", "[a]\r\n");
  ::chmod(path.c_str(), 0640);
  ProfileFile(HostFile{path, "game.ini"}).WriteString("a", "k", "v");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask leaves out the file type bits. 0640 has to be carried over, because a new file put in
  // the old one's place would start with permissions of its own.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ProfileFile, AFileThatCannotBeWrittenFailsAndStaysWhole) {
  TempFolder folder;
  // Renaming a new file over this one would need leave to write to the folder, not to the file, so
  // a replacing write does not fail by itself on a read-only file.
  const auto readOnly = folder.Write("read-only.ini", "[a]\r\nk=old\r\n");
  ::chmod(readOnly.c_str(), 0444);
  folder.MakeFolder("folder.ini");
  // `path` is where the file lies on disk and `name` what the error message calls it; the first
  // case sets them apart, with a name in 1251 bytes.
  struct Case {
    std::filesystem::path path;
    std::string name;
  };
  const Case cases[] = {
      {readOnly, W(u8"только чтение.ini")},
      {folder.path() / "folder.ini", "folder.ini"},
      {folder.path() / "no such folder" / "game.ini", "no such folder\\game.ini"},
  };
  for (const Case& c : cases) {
    ProfileFile ini(HostFile{c.path, c.name});
    try {
      ini.WriteString("a", "k", "new");
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const platform::Error& error) {
      EXPECT_EQ(std::string(error.what()), "Unable to write to " + c.name);
    }
  }
  EXPECT_EQ(ReadAll(readOnly), "[a]\r\nk=old\r\n");
  // The two entries are the read-only file and folder.ini, so a leftover temporary file would make
  // three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2) << "no temporary file is left";
}

// A file of many keys that all hold the same version number.
void WriteVersion(ProfileFile& ini, int version) {
  // The keys go through one WriteAll and reach the disk as one version. Written one by one, they
  // would rightly leave mixed versions on disk between two writes, and the checks could not tell
  // that from a torn file.
  ini.WriteAll([version](platform::ProfileText& text) {
    for (int key = 0; key < 200; ++key) text.WriteString("save", std::to_string(key), std::to_string(version));
  });
}

// The keys of one version only, whatever moment the writer stopped at.
std::set<std::string> VersionsIn(const std::filesystem::path& path) {
  const ProfileFile ini(HostFile{path, "game.ini"});
  std::set<std::string> versions;
  for (int key = 0; key < 200; ++key) versions.insert(ini.ReadString("save", std::to_string(key), "missing"));
  return versions;
}

TEST(ProfileFile, AWriterStoppedAtAnyMomentLeavesTheOldFileOrTheNew) {
  TempFolder folder;
  const auto path = folder.path() / "game.ini";
  ProfileFile first(HostFile{path, "game.ini"});
  // Version 0 is there before the first fork, so a writer killed before it finished anything still
  // leaves a whole file to read.
  WriteVersion(first, 0);
  // The writer gets 300 microseconds in round 0 and 700 more in each later round, up to 300 + 11 *
  // 700 = 8000, so that the kill falls at different points of its work.
  for (int round = 0; round < 12; ++round) {
    const pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
      ProfileFile ini(HostFile{path, "game.ini"});
      // The loop has no end of its own: the child stops by the signal and does not run on into the
      // rest of the test program, of which it is a copy.
      for (int version = 1;; ++version) WriteVersion(ini, version);
    }
    ::usleep(static_cast<useconds_t>(300 + round * 700));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    // Read after the wait has returned, when the writer is gone and the file no longer changes.
    const std::set<std::string> versions = VersionsIn(path);
    EXPECT_EQ(versions.size(), 1u) << "round " << round << ": a mix of " << versions.size() << " versions";
    EXPECT_FALSE(versions.contains("missing")) << "round " << round;
  }
}

// A disk that fills up in the middle of the write: the write fails, says so,
// and the old file stays whole.
TEST(ProfileFile, AWriteThatFailsHalfWayLeavesTheOldFile) {
  TempFolder folder;
  const auto path = folder.path() / "game.ini";
  ProfileFile ini(HostFile{path, "game.ini"});
  WriteVersion(ini, 1);
  const std::string before = ReadAll(path);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Passing the size limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write return an error instead, as a full disk would.
  const auto previousSignal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The version grows from one digit to seven, which makes the text 200 * 6 = 1200 bytes longer,
  // far beyond the 100 allowed here.
  small.rlim_cur = before.size() + 100;  // the new version is longer: it cannot be written whole
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error = "no error";
  try {
    WriteVersion(ini, 1000000);
  } catch (const platform::Error& e) {
    // Kept for later instead of checked here, so that the limit and the signal are put back before
    // a check can fail or print.
    error = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousSignal);
  EXPECT_EQ(error, "Unable to write to game.ini");
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_EQ(ini.ReadString("save", "7", ""), "1") << "what the program holds stays as the file";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file is left";
}

}  // namespace
