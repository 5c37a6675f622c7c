/*
 * Checks which program file names count as debug names, first on bare names and then on whole host
 * paths reduced by ProgramName1251.
 */
#include "engine/debug_mode.h"

#include <gtest/gtest.h>

#include "engine/program_file.h"
#include "temp_folder.h"

namespace {

using testing_support::W;

TEST(DebugMode, IsChosenByTheProgramFilesName) {
  struct Case {
    std::u8string_view name;
    bool debug;
  };
  // Accepted names end in "Отладка" right before their only dot; a second dot on either side or a
  // change of letter case is enough to refuse one.
  const Case cases[] = {
      {u8"Отладка.exe", true},
      {u8"МояОтладка.exe", true},
      {u8"Игра Отладка.exe", true},
      {u8"отладка.exe", false},
      {u8"Отладка.EXE", false},
      {u8"Отладка.1.exe", false},
      {u8"Моя.Отладка.exe", false},
      {u8"Отладка.exe.bak", false},
      {u8"ладка.exe", false},
      {u8".exe", false},
      {u8"Отладка", false},
      {u8"kadry", false},
      {u8"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::IsDebugProgramName(W(c.name)), c.debug) << W(c.name);
}

TEST(DebugMode, TheHostNameIsConvertedTo1251First) {
  // The dot in the folder "Игра.v2" must not count, since a second dot in the name itself would
  // refuse it.
  EXPECT_TRUE(engine::IsDebugProgramName(engine::ProgramName1251("/home/u/Игра.v2/ПроигрывательОтладка.exe")));
  // Here the matching name is only a folder; the last component, "kadry", decides.
  EXPECT_FALSE(engine::IsDebugProgramName(engine::ProgramName1251("/home/u/Отладка.exe/kadry")));
  EXPECT_TRUE(engine::IsDebugProgramName(engine::ProgramName1251(W(u8"/games/Отладка.exe"))))
      << "a name in raw 1251 bytes";
}

}  // namespace
