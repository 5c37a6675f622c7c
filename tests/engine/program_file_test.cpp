/*
 * Checks how a program's full path is worked out from the name it was started with, the working
 * directory and a search path. A name with a folder in it is joined to the working directory,
 * while a bare name is looked up along the search path.
 */
#include "engine/program_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_folder.h"

namespace {

using engine::ProgramFileAsStarted;
using testing_support::TempFolder;

TEST(ProgramFile, AStartedNameWithAFolderIsTakenAgainstTheWorkingDirectory) {
  struct Case {
    const char* argv0;
    const char* program;
  };
  // The folders need not exist: dots are folded in the text, so "../other/./kadry" against
  // /work/game gives /work/other/kadry.
  const Case cases[] = {
      {"./kadry", "/work/game/kadry"},
      {"kadry/../Игра/kadry", "/work/game/Игра/kadry"},
      {"/opt/Игра/kadry", "/opt/Игра/kadry"},
      {"../other/./kadry", "/work/other/kadry"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramFileAsStarted(c.argv0, "/work/game", ""), c.program) << c.argv0;
}

TEST(ProgramFile, ABareNameIsFoundAlongThePath) {
  TempFolder folder;
  const auto plain = folder.Write("plain/kadry", "not executable");
  const auto bin = folder.Write("bin/kadry", "#!/bin/sh\n");
  ::chmod(bin.c_str(), 0755);
  ::chmod(plain.c_str(), 0644);
  // The copy in plain comes before the one in bin, but its mode 0644 makes the search pass over
  // it.
  const std::string searchPath = (folder.path() / "missing").native() + ":" + (folder.path() / "plain").native() + ":" +
                                 (folder.path() / "bin").native();
  EXPECT_EQ(ProgramFileAsStarted("kadry", "/elsewhere", searchPath), bin);
  EXPECT_EQ(ProgramFileAsStarted("kadry", folder.path() / "bin", ":/nowhere"), bin)
      << "an empty entry is the working directory";
  EXPECT_EQ(ProgramFileAsStarted("kadry", "/elsewhere", "/nowhere"), "/elsewhere/kadry");
}

TEST(ProgramFile, ALinkIsNotResolved) {
  TempFolder folder;
  const auto real = folder.Write("build/kadry", "#!/bin/sh\n");
  folder.MakeFolder("Игра");
  std::filesystem::create_symlink(real, folder.path() / "Игра/kadry");
  // Link and target are both called kadry, so only the folder tells which one came back.
  EXPECT_EQ(ProgramFileAsStarted("Игра/kadry", folder.path(), "").parent_path(), folder.path() / "Игра");
}

}  // namespace
