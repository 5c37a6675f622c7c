#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_files.h"
#include "platform/files/file_identity.h"

namespace engine {

constexpr int kVariableCount = 101;
// The values live in the game state, which outlives any one Variables.
using VariableSlots = std::array<std::string, kVariableCount>;

// A value counts as a number when it holds nothing but digits, '.' and ','
// (the empty text included); a sign or a blank makes it text.
bool IsNotNumber(std::string_view value);

// A quotient written as the games' platform wrote it: at most 15 significant digits,
// no trailing zeros, and below 0.0001 in the form "3.5E-5".
std::string FormatQuotient(double value, char decimalSeparator);

// The codes of a frame's "переменные.ini" key "действие": what it does to a
// variable with the key "значение". Any other code keeps the value.
inline constexpr int kKeep = 1;
inline constexpr int kAdd = 2;
inline constexpr int kSubtract = 3;
inline constexpr int kMultiply = 4;
inline constexpr int kDivide = 5;
inline constexpr int kAssign = 6;

// The game's variables: slots named by the lines of "Переменные.txt", changed
// by the frames' "переменные.ini" and shown in texts as "?name?". The name
// list is read at every use, so a game that rewrites it sees the change at
// once.
class Variables {
 public:
  // listRead, when set, receives every name list read (the debug panel shows it).
  Variables(GameFiles& files, VariableSlots& slots, char decimalSeparator,
            std::function<void(const std::vector<std::string>&)> listRead = {});

  void ClearVariables();
  const std::string& GetVariable(int index) const;

  // Actions: 1 keeps, 2 adds, 3 subtracts, 4 multiplies, 5 divides, 6
  // assigns; any other code keeps. An operand "?name?" stands for that
  // variable's value. Throws platform::Error when a number does not read or
  // the divisor is 0, leaving the slot as it was.
  void ApplyVariableAction(int index, int action, std::string_view operand);
  // The value of the variable named between the first and the last character
  // (letter case aside); empty when no line of the list names it.
  std::string ResolveVariableRef(std::string_view reference);
  // Gives the variable named `name` (letter case aside) the value; false
  // when no line of the list names it.
  bool SetVariable(std::string_view name, std::string value);
  // Applies the frame's "переменные.ini" to every variable in list order.
  // frameFolder has no trailing backslash.
  void ApplyFrameVariables(std::string_view frameFolder);
  // Puts each variable's value for its "?name?" (letter case counts).
  std::string SubstituteVariables(std::string_view text);

 private:
  std::vector<std::string> ReadNames();
  // The slot of the line naming `name` (letter case aside); -1 when none does.
  int IndexOf(std::string_view name);

  GameFiles& files_;
  VariableSlots& slots_;
  char decimalSeparator_;
  std::function<void(const std::vector<std::string>&)> listRead_;
  // The list as last read, the identity of its file then, and the step of
  // the game it was last checked in.
  std::optional<platform::FileIdentity> namesIdentity_;
  std::vector<std::string> names_;
  uint64_t namesStretch_ = 0;
};

}  // namespace engine
