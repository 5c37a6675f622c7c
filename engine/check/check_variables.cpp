/*
 * Checks how a frame changes the game's variables and how its texts show them. CheckFrameVariables
 * goes over the frame's variables file twice: by section, to find names that the list of variables
 * lacks, and by variable, to have CheckAction look at the action and operand of those that have a
 * section. CheckPlaceholders takes a text from its caller and looks for names between question
 * marks. It compares them exactly, while sections and operands are compared through SameText1251.
 */
#include <algorithm>

#include "engine/check/check_context.h"
#include "engine/game_words.h"
#include "engine/variables.h"
#include "platform/files/profile_integer.h"
#include "platform/files/profile_text.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"
#include "platform/text/message_cut.h"
#include "platform/text/near_names.h"

namespace engine {
namespace {

bool IsVariable(const CheckContext& context, std::string_view name) {
  return std::ranges::any_of(context.lists.variables,
                             [name](const std::string& line) { return platform::SameText1251(line, name); });
}

// "; "монеты" of the list is one letter off", when a variable is that near.
std::string NearVariable(const CheckContext& context, std::string_view name) {
  const std::optional<platform::NearName> near = platform::NearestName(context.lists.variables, name, 2);
  if (!near) return "";
  return "; did you mean " + platform::QuotedForMessage(near->name) + ", " + platform::LettersOffText(near->letters) +
         "?";
}

void CheckAction(CheckContext& context, const std::string& file, const platform::ProfileText& ini,
                 const std::string& variable) {
  const int actionLine = ini.LineOfKey(variable, kActionKey);
  const std::string written = ini.ReadString(variable, kActionKey, "");
  // An action that is no number counts as kKeep, so the multiply and divide checks below pass it
  // by. The value alone then looks valid, which is why the test for the warning parses the text
  // once more.
  const int action = platform::ParseProfileInteger(written).value_or(kKeep);
  const std::string quoted = platform::QuotedForMessage(variable);
  // A section without an action key is not told of, since its line is 0.
  if (actionLine > 0 && (action < kKeep || action > kAssign || !platform::ParseProfileInteger(written))) {
    context.Report().Add(file, actionLine, CheckLevel::Warning,
                         quoted + " has the action " + platform::QuotedForMessage(written) +
                             ", which does nothing (1 keeps, 2 adds, 3 subtracts, 4 multiplies, 5 divides, "
                             "6 assigns)");
  }
  const std::string operand = ini.ReadString(variable, kValueKey, "");
  const int operandLine = ini.LineOfKey(variable, kValueKey);
  if (operand.starts_with('?')) {
    // The marks at both ends are cut off: "?gold?" has 6 characters, so 4 are taken from the
    // second on, which leaves "gold". A lone "?" gives an empty name.
    const std::string_view name =
        operand.size() < 2 ? std::string_view() : std::string_view(operand).substr(1, operand.size() - 2);
    if (!IsVariable(context, name)) {
      context.Report().Add(file, operandLine, CheckLevel::Warning,
                           quoted + " takes the value of " + platform::CutForMessage(operand) +
                               ", which names no variable: it reads as empty" + NearVariable(context, name));
    }
  } else if ((action == kMultiply || action == kDivide) && IsNotNumber(operand)) {
    context.Report().Add(file, operandLine, CheckLevel::Warning,
                         quoted + " is multiplied or divided by " + platform::QuotedForMessage(operand) +
                             ", which is no number: the variable stays as it is");
  } else if (action == kDivide && platform::ParseProfileInteger(operand) == 0) {
    context.Report().Add(file, operandLine, CheckLevel::Error,
                         quoted + " is divided by " + platform::CutForMessage(operand) +
                             ": when it holds a number, the player shows the error \"Division by zero\"");
  }
}

}  // namespace

void CheckFrameVariables(CheckContext& context, const FrameUnderCheck& frame) {
  const std::string file = frame.folder + kFrameVariablesFile;
  const std::optional<std::string> bytes = context.files.ReadText(file);
  // A frame need not have this file, so its absence is no finding.
  if (!bytes) return;
  const platform::ProfileText ini(*bytes);
  for (const std::string& section : ini.SectionNames()) {
    if (IsVariable(context, section)) continue;
    context.Report().Add(file, ini.LineOfSection(section), CheckLevel::Warning,
                         "changes " + platform::QuotedForMessage(section) + ", which is not a line of " +
                             kVariablesListFile + ": the player never reads it" + NearVariable(context, section));
  }
  // Going by the list and not by the sections leaves out the names already told of above, and the
  // messages name the variable as the list writes it.
  for (const std::string& variable : context.lists.variables) {
    if (ini.LineOfSection(variable) > 0) CheckAction(context, file, ini, variable);
  }
}

void CheckPlaceholders(CheckContext& context, const std::string& file, int line, std::string_view text,
                       const std::string& what) {
  size_t open = text.find('?');
  while (open != std::string_view::npos) {
    const size_t close = text.find('?', open + 1);
    if (close == std::string_view::npos) return;
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const bool looksLikeName = !name.empty() && name.find_first_of(" \t") == std::string_view::npos;
    if (looksLikeName && std::ranges::find(context.lists.variables, name) == context.lists.variables.end()) {
      context.Report().Add(file, line, CheckLevel::Warning,
                           what + " shows ?" + platform::CutForMessage(name) +
                               "?, but no variable has that name (letter case counts): it shows as written" +
                               NearVariable(context, name));
    }
    // A question mark that closes nothing may open the next placeholder.
    open = looksLikeName ? text.find('?', close + 1) : close;
  }
}

}  // namespace engine
