/*
 * Checks the game's variables: numbered slots of text whose names are the lines of Переменные.txt,
 * the first line naming slot 0. An action changes one slot by a code and an operand, a frame pass
 * applies the actions in a frame's ini to the named slots, and substitution puts slot values into
 * a text. The fixture shares slots_ with the Variables object, so tests set and read slots
 * directly. The name list has to be written before a name is looked up. The last tests cover
 * quotient formatting, the number check and the user's decimal separator.
 */
#include "engine/variables.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/game_files.h"
#include "platform/errors/error.h"
#include "platform/text/decimal_separator.h"
#include "temp_folder.h"

namespace {

using testing_support::TempFolder;
using testing_support::W;

std::string Numbered(char prefix, int number) {
  std::string text(1, prefix);
  return text.append(std::to_string(number));
}

// A game in a folder of its own that is also the working directory, where
// the name list and the frames' files are looked for.
class VariablesTest : public ::testing::Test {
 protected:
  // The position of a name is its slot, so an empty name still takes one. Each call replaces the
  // whole list.
  void WriteNames(std::initializer_list<std::u8string_view> names) const {
    std::string list;
    for (std::u8string_view name : names) list += W(name) + "\r\n";
    game_.Write("Переменные.txt", list);
  }
  void WriteFrameIni(std::u8string_view ini) const { game_.Write("Кадры/Кадр 1/переменные.ini", W(ini)); }
  void ApplyFrame() { variables_.ApplyFrameVariables(W(u8"Кадры\\Кадр 1")); }
  // Slot i holds "v<i>".
  void NumberEverySlot() {
    for (int i = 0; i < engine::kVariableCount; ++i) slots_[i] = Numbered('v', i);
  }

  // The message of the error an action throws, or nothing.
  std::optional<std::string> ErrorOf(int index, int action, std::u8string_view operand) {
    try {
      variables_.ApplyVariableAction(index, action, W(operand));
    } catch (const platform::Error& error) {
      return error.what();
    }
    return std::nullopt;
  }

  // The order matters: files_ and slots_ are handed to variables_ and have to be built before it,
  // and files_ needs the folder of game_.
  TempFolder game_;
  testing_support::WorkingDirectory workingDir_{game_.path()};
  engine::GameFiles files_{game_.path()};
  engine::VariableSlots slots_;
  engine::Variables variables_{files_, slots_, '.'};
};

struct ActionCase {
  std::u8string_view slot;
  int action;
  std::u8string_view operand;
  std::u8string_view expected;
};

// Codes 2 to 5 add, subtract, multiply and divide when both sides count as numbers. Otherwise 2
// appends, 3 removes the first place where the operand is found, and 4 and 5 keep the slot. Code 6
// assigns, and the other codes in the table keep even an empty slot. Results wrap at 32 bits:
// 65536 times 65536 is 2 to the power 32 and leaves 0.
TEST_F(VariablesTest, ActionsChangeTheSlotByWhatItAndTheOperandHold) {
  const ActionCase cases[] = {
      // An empty slot takes the operand whatever the arithmetic.
      {u8"", 2, u8"5", u8"5"},
      {u8"", 3, u8"5", u8"5"},
      {u8"", 4, u8"5", u8"5"},
      {u8"", 5, u8"5", u8"5"},
      {u8"", 3, u8"abc", u8"abc"},
      // Numbers.
      {u8"10", 2, u8"5", u8"15"},
      {u8"15", 3, u8"15", u8"0"},
      {u8"10", 3, u8"20", u8"-10"},
      {u8"10", 4, u8"3", u8"30"},
      {u8"10", 2, u8"007", u8"17"},
      {u8"007", 2, u8"0", u8"7"},
      {u8"7", 5, u8"2", u8"3.5"},
      {u8"6", 5, u8"3", u8"2"},
      {u8"0", 5, u8"7", u8"0"},
      // 32-bit wrapping.
      {u8"2147483647", 2, u8"1", u8"-2147483648"},
      {u8"0", 3, u8"2147483647", u8"-2147483647"},
      {u8"2147483647", 4, u8"2", u8"-2"},
      {u8"65536", 4, u8"65536", u8"0"},
      // A sign, a blank or a letter on either side makes both texts.
      {u8"-5", 2, u8"1", u8"-51"},
      {u8"5", 2, u8"+1", u8"5+1"},
      {u8"5", 2, u8" 1", u8"5 1"},
      {u8"1,5", 2, u8"x", u8"1,5x"},
      {u8"abc", 2, u8"def", u8"abcdef"},
      {u8"abc", 4, u8"3", u8"abc"},
      {u8"abc", 5, u8"3", u8"abc"},
      {u8"красный шар", 3, u8"шар", u8"красный "},
      {u8"красный шар", 3, u8"x", u8"красный шар"},
      {u8"шар и шар", 3, u8"шар", u8" и шар"},
      {u8"abc", 3, u8"", u8"abc"},
      // Assigning and keeping.
      {u8"abc", 6, u8"", u8""},
      {u8"abc", 6, u8"-1", u8"-1"},
      {u8"5", 6, u8"1.5", u8"1.5"},
      {u8"abc", 1, u8"x", u8"abc"},
      {u8"", 1, u8"x", u8""},
      {u8"abc", 7, u8"x", u8"abc"},
      {u8"", 7, u8"x", u8""},
      {u8"5", 0, u8"1", u8"5"},
      {u8"", -1, u8"x", u8""},
  };
  for (const ActionCase& c : cases) {
    slots_[3] = W(c.slot);
    variables_.ApplyVariableAction(3, c.action, W(c.operand));
    EXPECT_EQ(variables_.GetVariable(3), W(c.expected))
        << W(c.slot) << " action " << c.action << " with " << W(c.operand);
  }
}

// 10 + 5 is 15 and 15 - 20 is -5. The minus sign makes that result a text for the next action, so
// 1 is appended instead of added: -51.
TEST_F(VariablesTest, ResultsFeedTheNextAction) {
  slots_[0] = "10";
  variables_.ApplyVariableAction(0, 2, "5");
  EXPECT_EQ(slots_[0], "15");
  variables_.ApplyVariableAction(0, 3, "20");
  EXPECT_EQ(slots_[0], "-5");
  variables_.ApplyVariableAction(0, 2, "1");
  EXPECT_EQ(slots_[0], "-51");
}

TEST_F(VariablesTest, QuotientsUseTheSeparatorGiven) {
  engine::Variables commaVariables(files_, slots_, ',');
  slots_[0] = "7";
  commaVariables.ApplyVariableAction(0, 5, "2");
  EXPECT_EQ(slots_[0], "3,5");
  slots_[0] = "6";
  commaVariables.ApplyVariableAction(0, 5, "3");
  EXPECT_EQ(slots_[0], "2");
}

// These values hold only digits, points and commas, or nothing, so they pass as numbers and fail
// later, when read as 32-bit integers. The slot is read first: 1.5 minus 2.5 and 1.5 divided by 0
// both report 1.5. Division by zero is reported only once the slot has been read, and 000 counts
// as zero.
TEST_F(VariablesTest, NumbersThatDoNotReadOrADivisorOfZeroLeaveTheSlotAsItWas) {
  struct Case {
    std::u8string_view slot;
    int action;
    std::u8string_view operand;
    std::string message;
  };
  const std::string kDivisionByZero = "Division by zero: the variable's value cannot be divided by 0";
  const Case cases[] = {
      {u8"1.5", 2, u8"2", "'1.5' is not a valid integer value"},
      {u8"2147483648", 2, u8"1", "'2147483648' is not a valid integer value"},
      {u8"5", 2, u8"1,0", "'1,0' is not a valid integer value"},
      {u8"5", 4, u8"", "'' is not a valid integer value"},
      {u8"1.5", 3, u8"2.5", "'1.5' is not a valid integer value"},
      {u8"1.5", 5, u8"0", "'1.5' is not a valid integer value"},
      {u8"5", 5, u8"0", kDivisionByZero},
      {u8"0", 5, u8"000", kDivisionByZero},
  };
  for (const Case& c : cases) {
    slots_[0] = W(c.slot);
    EXPECT_EQ(ErrorOf(0, c.action, c.operand), c.message) << W(c.slot) << " action " << c.action;
    EXPECT_EQ(slots_[0], W(c.slot));
  }
}

TEST_F(VariablesTest, AnOperandReferenceTakesTheNamedVariablesValue) {
  WriteNames({u8"деньги", u8"долг", u8"итог"});
  slots_[0] = "40";
  variables_.ApplyVariableAction(1, 6, W(u8"?ДЕНЬГИ?"));
  EXPECT_EQ(slots_[1], "40");
  variables_.ApplyVariableAction(1, 2, W(u8"?деньги?"));
  EXPECT_EQ(slots_[1], "80");
}

// The unknown name gives an empty operand. Slot 1 is empty and takes it as it is, so no number is
// read and no error comes.
TEST_F(VariablesTest, AReferenceToAnUnknownNameIsEmpty) {
  WriteNames({u8"деньги", u8"долг"});
  slots_[0] = "40";
  variables_.ApplyVariableAction(1, 2, W(u8"?нет?"));
  EXPECT_EQ(slots_[1], "");
}

// Slot 0 holds a text that itself looks like a reference; it is assigned as it stands, so the 7
// does not reach slot 2.
TEST_F(VariablesTest, AReferenceIsFollowedOneLevelOnly) {
  WriteNames({u8"деньги", u8"долг", u8"итог"});
  slots_[0] = W(u8"?долг?");
  slots_[1] = "7";
  variables_.ApplyVariableAction(2, 6, W(u8"?деньги?"));
  EXPECT_EQ(slots_[2], W(u8"?долг?"));
}

// Code 7 changes nothing, yet its operand is resolved first, so a missing name list still throws.
// Without a leading question mark the operand is no reference and the list is not needed.
TEST_F(VariablesTest, AReferenceIsReadWhateverTheActionCode) {
  EXPECT_THROW(variables_.ApplyVariableAction(0, 7, W(u8"?деньги?")), platform::Error) << "no name list";
  EXPECT_NO_THROW(variables_.ApplyVariableAction(0, 7, W(u8"деньги?")));
}

TEST_F(VariablesTest, ReferencesFindTheFirstLineOfTheNameAsItStands) {
  std::vector<std::u8string_view> names = {u8"деньги", u8"ДЕНЬГИ", u8"", u8"\tключ"};
  std::string list;
  for (std::u8string_view name : names) list += W(name) + "\r\n";
  list += std::string(97, '\n') + W(u8"поздно") + "\r\n";  // line 101, past the last slot
  game_.Write("Переменные.txt", list);
  NumberEverySlot();

  struct Case {
    std::u8string_view reference;
    std::string expected;
  };
  const Case cases[] = {
      {u8"?Деньги?", "v0"}, {u8"?деньги!", "v0"}, {u8"??", "v2"},     {u8"?", "v2"},
      {u8"?ключ?", ""},     {u8"?\tКЛЮЧ?", "v3"}, {u8"?поздно?", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(variables_.ResolveVariableRef(W(c.reference)), c.expected) << W(c.reference);
}

// Sections are found whatever their case, and the order is that of the name list. долг holds 5 and
// adds ?деньги?, which the pass has already set to 10, giving 15.
TEST_F(VariablesTest, AFramePassAppliesEachNamedSectionInListOrder) {
  WriteNames({u8"деньги", u8"долг", u8"ключ", u8"счёт"});
  WriteFrameIni(
      u8"[ДЕНЬГИ]\r\nзначение=10\r\nдействие=6\r\n"
      u8"[долг]\r\nзначение=?деньги?\r\nдействие=2\r\n"
      u8"[ключ]\r\nзначение=да\r\n"
      u8"[счёт]\r\nзначение=да\r\nдействие=шесть\r\n");
  slots_ = {"1", "5", W(u8"нет"), W(u8"нет")};
  ApplyFrame();
  EXPECT_EQ(slots_[0], "10");
  EXPECT_EQ(slots_[1], "15") << "the reference reads the value set earlier in the pass";
  EXPECT_EQ(slots_[2], W(u8"нет")) << "no action keeps";
  EXPECT_EQ(slots_[3], W(u8"нет")) << "an action that is not a number keeps";
}

// б has no section; the pass skips it and goes on to в.
TEST_F(VariablesTest, AFramePassVisitsEveryName) {
  WriteNames({u8"а", u8"б", u8"в"});
  WriteFrameIni(u8"[а]\r\nзначение=1\r\nдействие=6\r\n[в]\r\nзначение=3\r\nдействие=6\r\n");
  ApplyFrame();
  EXPECT_EQ(slots_[0], "1");
  EXPECT_EQ(slots_[2], "3");
}

// Dividing 8 by 0 throws in the middle of the pass. Nothing is rolled back: а keeps its new value,
// б its old one, and в is not reached.
TEST_F(VariablesTest, AFailedActionEndsThePassAndKeepsWhatWasDone) {
  WriteNames({u8"а", u8"б", u8"в"});
  WriteFrameIni(
      u8"[а]\r\nзначение=1\r\nдействие=6\r\n[б]\r\nзначение=0\r\nдействие=5\r\n[в]\r\nзначение=3\r\nдействие=6\r\n");
  slots_[1] = "8";
  EXPECT_THROW(ApplyFrame(), platform::Error);
  EXPECT_EQ(slots_[0], "1");
  EXPECT_EQ(slots_[1], "8");
  EXPECT_EQ(slots_[2], "");
}

TEST_F(VariablesTest, AFrameWithoutAVariablesFileChangesNothing) {
  WriteNames({u8"а"});
  slots_[0] = "5";
  ApplyFrame();
  EXPECT_EQ(slots_[0], "5");
}

TEST_F(VariablesTest, AMissingNameListIsAnError) {
  // The frame's ini exists, so the name list is the only thing missing.
  WriteFrameIni(u8"[а]\r\nзначение=1\r\nдействие=6\r\n");
  const std::function<void()> uses[] = {
      [this] { ApplyFrame(); },
      [this] { variables_.SubstituteVariables(W(u8"?а?")); },
      [this] { variables_.ResolveVariableRef(W(u8"?а?")); },
  };
  for (const auto& use : uses) {
    try {
      use();
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("Cannot open file")) << error.what();
    }
  }
}

// The callback is given the names at each use, so four uses must record four lists, unchanged ones
// included. Slots belong to lines, not to names: once б moves to the top, the second pass puts 2
// into slot 0 and 1 into slot 1.
TEST_F(VariablesTest, TheNameListIsReadAtEveryUse) {
  std::vector<std::vector<std::string>> lists;
  engine::Variables variables(files_, slots_, '.',
                              [&lists](const std::vector<std::string>& list) { lists.push_back(list); });
  WriteFrameIni(u8"[а]\r\nзначение=1\r\nдействие=6\r\n[б]\r\nзначение=2\r\nдействие=6\r\n");
  WriteNames({u8"а"});
  variables.ApplyFrameVariables(W(u8"Кадры\\Кадр 1"));
  EXPECT_EQ(variables.SubstituteVariables(W(u8"?а?")), "1");
  WriteNames({u8"б", u8"а"});
  variables.ApplyFrameVariables(W(u8"Кадры\\Кадр 1"));
  EXPECT_EQ(slots_[0], "2");
  EXPECT_EQ(slots_[1], "1");
  EXPECT_EQ(variables.SubstituteVariables(W(u8"?а?")), "1");
  const std::vector<std::vector<std::string>> expected = {
      {W(u8"а")}, {W(u8"а")}, {W(u8"б"), W(u8"а")}, {W(u8"б"), W(u8"а")}};
  EXPECT_EQ(lists, expected);
}

TEST_F(VariablesTest, ClearingEmptiesEverySlot) {
  slots_[0] = "1";
  slots_[100] = "2";
  variables_.ClearVariables();
  EXPECT_EQ(slots_, engine::VariableSlots());
}

TEST_F(VariablesTest, SubstitutionPutsValuesForExactPlaceholders) {
  WriteNames({u8"деньги", u8"", u8"имя"});
  slots_[0] = "40";
  slots_[1] = W(u8"пусто");
  struct Case {
    std::u8string_view text;
    std::u8string_view expected;
  };
  const Case cases[] = {
      {u8"У вас ?деньги? монет", u8"У вас 40 монет"},
      {u8"?деньги??деньги?", u8"4040"},
      {u8"?ДЕНЬГИ?", u8"?ДЕНЬГИ?"},
      {u8"?нет?", u8"?нет?"},
      {u8"?имя?!", u8"!"},
      {u8"да??нет", u8"дапустонет"},
      {u8"", u8""},
  };
  for (const Case& c : cases) EXPECT_EQ(variables_.SubstituteVariables(W(c.text)), W(c.expected)) << W(c.text);
}

// Each name gets one turn. а turns the text into ?в? ?б?, б makes it ?в? ?а?, and в gives 3 ?а?.
// That ?а? stays because the turn of а is over.
TEST_F(VariablesTest, PlaceholdersBroughtInAreReplacedOnlyForNamesLaterInTheList) {
  WriteNames({u8"а", u8"б", u8"в"});
  slots_ = {W(u8"?в?"), W(u8"?а?"), "3"};
  EXPECT_EQ(variables_.SubstituteVariables(W(u8"?а? ?б?")), W(u8"3 ?а?"));
}

TEST_F(VariablesTest, APlaceholderFormedWithTheTextAroundIsReplacedToo) {
  WriteNames({u8"а"});
  struct Case {
    std::u8string_view value;
    std::u8string_view text;
    std::u8string_view expected;
  };
  const Case cases[] = {
      {u8"?а", u8"?а??", u8"?а"},  // ?а?? -> ?а? -> ?а
      {u8"а?", u8"??а?", u8"а?"},  // ??а? -> ?а? -> а?
      {u8"а", u8"??а??", u8"а"},   // ??а?? -> ?а? -> а
  };
  for (const Case& c : cases) {
    slots_[0] = W(c.value);
    EXPECT_EQ(variables_.SubstituteVariables(W(c.text)), W(c.expected)) << W(c.text);
  }
}

// A placeholder lying wholly inside the value just put in is left alone; replacing it would bring
// it back each time without end.
TEST_F(VariablesTest, AValueHoldingItsOwnPlaceholderIsPutOnce) {
  WriteNames({u8"а"});
  slots_[0] = W(u8"<?а?>");
  EXPECT_EQ(variables_.SubstituteVariables(W(u8"?а? и ?а?")), W(u8"<?а?> и <?а?>"));
}

TEST_F(VariablesTest, SubstitutionStopsGrowingTheTextAtOneMebibyte) {
  WriteNames({u8"а"});
  slots_[0] = W(u8"а??а");  // each replacement forms the placeholder anew, one character longer
  const std::string result = variables_.SubstituteVariables(W(u8"??а?"));
  EXPECT_EQ(result.size(), size_t{1} << 20);
}

// The list is kept between texts, but an edit of its file, even to the same
// size, or its removal, shows at the next text.
TEST_F(VariablesTest, AnEditedNameListIsReadAgain) {
  // Both lists have the same size, so size alone cannot tell them apart; the pause puts time
  // between writing a list and reading it.
  const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(80)); };
  NumberEverySlot();
  WriteNames({u8"а", u8"б"});
  settle();
  EXPECT_EQ(variables_.SubstituteVariables(W(u8"?а? ?б?")), "v0 v1");
  EXPECT_EQ(variables_.SubstituteVariables(W(u8"?а? ?б?")), "v0 v1");
  WriteNames({u8"б", u8"а"});
  settle();
  EXPECT_EQ(variables_.SubstituteVariables(W(u8"?а? ?б?")), "v1 v0");
  std::filesystem::remove(game_.path() / "Переменные.txt");
  EXPECT_THROW(variables_.SubstituteVariables(W(u8"?а?")), platform::Error);
}

// One step of the game looks at the list once: an edit made during the step
// shows from the next step on.
TEST_F(VariablesTest, AStepReadsTheNameListOnce) {
  NumberEverySlot();
  WriteNames({u8"а", u8"б"});
  {
    // While this object lives the name list counts as unchanged: neither the edit nor the removal
    // made inside a block shows before the block ends. The braces therefore matter, as they set
    // where a step ends.
    const engine::GameFiles::Steady step(files_);
    EXPECT_EQ(variables_.SubstituteVariables(W(u8"?а? ?б?")), "v0 v1");
    WriteNames({u8"б", u8"а"});
    EXPECT_EQ(variables_.SubstituteVariables(W(u8"?а? ?б?")), "v0 v1");
  }
  {
    const engine::GameFiles::Steady step(files_);
    EXPECT_EQ(variables_.SubstituteVariables(W(u8"?а? ?б?")), "v1 v0");
    std::filesystem::remove(game_.path() / "Переменные.txt");
    EXPECT_EQ(variables_.SubstituteVariables(W(u8"?а? ?б?")), "v1 v0");
  }
  EXPECT_THROW(variables_.SubstituteVariables(W(u8"?а?")), platform::Error);
}

// Slots run from 0 to 100, so n100 is the last name with a value; the placeholders for n101 and
// n99999 stay in the text.
TEST_F(VariablesTest, OnlyTheFirstNamesOfALongListAreUsed) {
  std::string list;
  for (int i = 0; i < 100000; ++i) list += Numbered('n', i) + "\r\n";
  game_.Write("Переменные.txt", list);
  NumberEverySlot();
  EXPECT_EQ(variables_.SubstituteVariables("?n0? ?n100? ?n101? ?n99999?"), "v0 v100 ?n101? ?n99999?");
}

TEST(FormatQuotient, WritesFifteenSignificantDigitsWithoutTrailingZeros) {
  struct Case {
    double value;
    std::string point;
    std::string comma;
  };
  // Values below 0.0001 go over to an exponent, so 1/20000 is 5E-5. Rounding to 15 digits comes
  // before that choice: 0.00009999999999999999 becomes 0.0001 and is written plainly. Trailing
  // zeros go in the exponent form too: 4.65661287524580E-10 loses its last 0.
  const Case cases[] = {
      {7.0 / 2, "3.5", "3,5"},
      {6.0 / 3, "2", "2"},
      {0.0, "0", "0"},
      {1.0 / 3, "0.333333333333333", "0,333333333333333"},
      {2.0 / 3, "0.666666666666667", "0,666666666666667"},
      {10.0 / 4, "2.5", "2,5"},
      {1.0 / 8, "0.125", "0,125"},
      {100000.0 / 3, "33333.3333333333", "33333,3333333333"},
      {2147483647.0 / 2, "1073741823.5", "1073741823,5"},
      {2147483647.0, "2147483647", "2147483647"},
      {1.0 / 10000, "0.0001", "0,0001"},
      {0.00009999999999999999, "0.0001", "0,0001"},
      {0.9999999999999999, "1", "1"},
      {1.0 / 20000, "5E-5", "5E-5"},
      {1.0 / 30000, "3.33333333333333E-5", "3,33333333333333E-5"},
      {1.0 / 8000000, "1.25E-7", "1,25E-7"},
      {-3.5, "-3.5", "-3,5"},
      {-1.0 / 20000, "-5E-5", "-5E-5"},
      {1.0 / 2147483647, "4.6566128752458E-10", "4,6566128752458E-10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::FormatQuotient(c.value, '.'), c.point);
    EXPECT_EQ(engine::FormatQuotient(c.value, ','), c.comma);
  }
}

// The check looks at characters, not at whether they form a number: the empty text passes, and so
// does 2147483648, which is too big for a 32-bit int. A sign or a blank is enough to fail, which
// is why actions treat -5 as text.
TEST(IsNotNumber, OnlyDigitsPointsAndCommasMakeANumber) {
  for (const char* number : {"", "0", "007", "1.5", "1,5", ".,", "2147483648"})
    EXPECT_FALSE(engine::IsNotNumber(number));
  for (const char* text : {"-1", "+1", " 1", "1 ", "1e5", "x", "$FF", "0x1"}) EXPECT_TRUE(engine::IsNotNumber(text));
}

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // nullopt keeps a variable that was unset apart from one that was empty, so the first can be
      // removed again.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~LocaleEnvironment() {
    for (size_t i = 0; i < kNames.size(); ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

  // A null value removes the variable; the 1 makes setenv replace a value already there.
  static void Set(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }

  static constexpr std::array<const char*, 3> kNames = {"LC_ALL", "LC_NUMERIC", "LANG"};

 private:
  // Held in the order of kNames, which the destructor relies on to match values to variables.
  std::vector<std::optional<std::string>> saved_;
};

// LC_ALL goes before LC_NUMERIC and that before LANG; an unset or empty LC_ALL passes the choice
// on. For the NOSUCH names the separator has to come from the language: ru, uk and be give a
// comma. The first name set decides even when its language is unknown: xx gives a point although
// LC_NUMERIC names ru.
TEST(UserDecimalSeparator, ComesFromTheNumericLocaleOrElseFromItsLanguage) {
  struct Case {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char expected;
  };
  const Case cases[] = {
      {"C", "ru_RU.NOSUCH", "ru_RU.NOSUCH", '.'},
      {"ru_RU.NOSUCH", nullptr, nullptr, ','},
      {"uk_UA.NOSUCH", "C", nullptr, ','},
      {"be_BY.NOSUCH", nullptr, nullptr, ','},
      {"xx_XX.NOSUCH", "ru_RU.NOSUCH", nullptr, '.'},
      {nullptr, "ru_RU.NOSUCH", "C", ','},
      {"", "ru_RU.NOSUCH", "C", ','},
      {nullptr, nullptr, "ru_RU.NOSUCH", ','},
      {nullptr, "C", "ru_RU.NOSUCH", '.'},
  };
  LocaleEnvironment environment;
  for (const Case& c : cases) {
    LocaleEnvironment::Set("LC_ALL", c.lcAll);
    LocaleEnvironment::Set("LC_NUMERIC", c.lcNumeric);
    LocaleEnvironment::Set("LANG", c.lang);
    EXPECT_EQ(platform::UserDecimalSeparator(), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
