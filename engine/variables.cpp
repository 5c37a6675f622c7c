#include "engine/variables.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/game_words.h"
#include "platform/errors/error.h"
#include "platform/files/profile_file.h"
#include "platform/files/profile_integer.h"
#include "platform/files/text_list.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"

namespace engine {
namespace {

// A text that keeps growing while it is substituted stops growing here, so
// that values feeding each other's placeholders cannot exhaust memory.
constexpr size_t kMaxSubstitutedSize = size_t{1} << 20;

const std::string& VariableListFile() { return kVariablesListFile; }

// The 15 significant digits of a number, trailing zeros dropped, and the
// power of ten of the first one, both after rounding: 9.99999999999999999E-5
// has become 1E-4 by then.
struct Significand {
  std::string digits;
  int exponent = 0;
};

Significand SignificandOf(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  const std::string_view text(buffer);
  const size_t e = text.find('e');
  Significand result;
  result.digits = std::string(text.substr(0, 1)).append(text.substr(2, e - 2));
  result.digits.erase(result.digits.find_last_not_of('0') + 1);
  result.exponent = std::atoi(buffer + e + 1);
  return result;
}

std::string Positional(std::string digits, int exponent, char decimalSeparator) {
  if (exponent < 0) return std::string("0") + decimalSeparator + std::string(-exponent - 1, '0') + digits;
  const size_t wholeDigits = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= wholeDigits) return digits.append(wholeDigits - digits.size(), '0');
  return digits.insert(wholeDigits, 1, decimalSeparator);
}

// Only quotients below 0.0001 come here, so the exponent is negative.
std::string Scientific(const std::string& digits, int exponent, char decimalSeparator) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text.append(1, decimalSeparator).append(digits, 1);
  return text + "E-" + std::to_string(-exponent);
}

int32_t ReadWholeNumber(const std::string& text) {
  const auto number = platform::ParseProfileInteger(text);
  if (!number) throw platform::Error("'" + text + "' is not a valid integer value");
  return *number;
}

// The games' platform's integers were 32 bits wide and overflowed silently.
std::string Wrapped(int64_t value) {
  return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))));
}

std::string NumericResult(const std::string& slot, int action, const std::string& operand, char decimalSeparator) {
  const int64_t a = ReadWholeNumber(slot);
  const int64_t b = ReadWholeNumber(operand);
  if (action == kAdd) return Wrapped(a + b);
  if (action == kSubtract) return Wrapped(a - b);
  if (action == kMultiply) return Wrapped(a * b);
  if (b == 0) throw platform::Error("Division by zero: the variable's value cannot be divided by 0");
  return FormatQuotient(static_cast<double>(a) / static_cast<double>(b), decimalSeparator);
}

// Texts cannot be multiplied or divided, so those actions keep the slot.
std::string TextResult(std::string slot, int action, const std::string& operand) {
  if (action == kAdd) return slot.append(operand);
  const size_t found = operand.empty() ? std::string::npos : slot.find(operand);
  if (action == kSubtract && found != std::string::npos) slot.erase(found, operand.size());
  return slot;
}

std::string ActionResult(const std::string& slot, int action, const std::string& operand, char decimalSeparator) {
  if (action == kAssign) return operand;
  if (action < kAdd || action > kDivide) return slot;
  if (slot.empty()) return operand;
  if (IsNotNumber(slot) || IsNotNumber(operand)) return TextResult(slot, action, operand);
  return NumericResult(slot, action, operand, decimalSeparator);
}

// A text with a search point in it. What lies after the point is kept
// reversed, so that moving the point and replacing at it cost the same
// however long the text is.
class SearchPoint {
 public:
  explicit SearchPoint(std::string_view text) : after_(text.rbegin(), text.rend()) {}

  size_t Size() const { return before_.size() + after_.size(); }
  bool AtEnd() const { return after_.empty(); }
  bool At(std::string_view pattern) const {
    return after_.size() >= pattern.size() && std::equal(pattern.begin(), pattern.end(), after_.rbegin());
  }

  void Step() {
    before_.push_back(after_.back());
    after_.pop_back();
  }
  void StepBack(size_t count) {
    count = std::min(count, before_.size());
    after_.append(before_.rbegin(), before_.rbegin() + static_cast<std::ptrdiff_t>(count));
    before_.resize(before_.size() - count);
  }
  void Erase(size_t count) { after_.resize(after_.size() - count); }
  void InsertAhead(std::string_view text) { after_.append(text.rbegin(), text.rend()); }
  void InsertBehind(std::string_view text) { before_.append(text); }

  std::string Text() && {
    before_.append(after_.rbegin(), after_.rend());
    return std::move(before_);
  }

 private:
  std::string before_;
  std::string after_;
};

bool WouldOutgrow(size_t size, size_t placeholderSize, size_t valueSize) {
  return valueSize > placeholderSize && size - placeholderSize + valueSize > kMaxSubstitutedSize;
}

// The games' platform searched again from the start of the text after every
// replacement, so a placeholder that a value forms with the text around it is
// replaced too. Nothing before the replaced place changed and no placeholder
// started there, so going back by the placeholder's length less one finds the
// same placeholders without searching the whole text again. A value holding
// its own placeholder would be replaced forever that way: the search goes on
// after such a value instead.
std::string ReplacePlaceholder(std::string_view text, std::string_view placeholder, std::string_view value) {
  const bool valueHoldsPlaceholder = value.find(placeholder) != std::string_view::npos;
  SearchPoint point(text);
  while (!point.AtEnd()) {
    if (!point.At(placeholder)) {
      point.Step();
      continue;
    }
    if (WouldOutgrow(point.Size(), placeholder.size(), value.size())) break;
    point.Erase(placeholder.size());
    if (valueHoldsPlaceholder) {
      point.InsertBehind(value);
      continue;
    }
    point.InsertAhead(value);
    point.StepBack(placeholder.size() - 1);
  }
  return std::move(point).Text();
}

}  // namespace

bool IsNotNumber(std::string_view value) {
  return std::ranges::any_of(value, [](char c) { return (c < '0' || c > '9') && c != '.' && c != ','; });
}

std::string FormatQuotient(double value, char decimalSeparator) {
  if (value == 0) return "0";
  if (value < 0) return FormatQuotient(-value, decimalSeparator).insert(0, 1, '-');
  const Significand significand = SignificandOf(value);
  if (significand.exponent >= -4) return Positional(significand.digits, significand.exponent, decimalSeparator);
  return Scientific(significand.digits, significand.exponent, decimalSeparator);
}

Variables::Variables(GameFiles& files, VariableSlots& slots, char decimalSeparator,
                     std::function<void(const std::vector<std::string>&)> listRead)
    : files_(files), slots_(slots), decimalSeparator_(decimalSeparator), listRead_(std::move(listRead)) {}

void Variables::ClearVariables() { slots_.fill({}); }

const std::string& Variables::GetVariable(int index) const { return slots_.at(static_cast<size_t>(index)); }

void Variables::ApplyVariableAction(int index, int action, std::string_view operand) {
  std::string& slot = slots_.at(static_cast<size_t>(index));
  const std::string value = operand.starts_with('?') ? ResolveVariableRef(operand) : std::string(operand);
  slot = ActionResult(slot, action, value, decimalSeparator_);
}

std::string Variables::ResolveVariableRef(std::string_view reference) {
  const std::string_view name = reference.size() < 2 ? std::string_view() : reference.substr(1, reference.size() - 2);
  const int index = IndexOf(name);
  return index < 0 ? std::string() : slots_[static_cast<size_t>(index)];
}

bool Variables::SetVariable(std::string_view name, std::string value) {
  const int index = IndexOf(name);
  if (index >= 0) slots_[static_cast<size_t>(index)] = std::move(value);
  return index >= 0;
}

int Variables::IndexOf(std::string_view name) {
  const std::vector<std::string> names = ReadNames();
  const auto found =
      std::ranges::find_if(names, [name](const std::string& line) { return platform::SameText1251(line, name); });
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

void Variables::ApplyFrameVariables(std::string_view frameFolder) {
  const std::vector<std::string> names = ReadNames();
  const platform::ProfileFile ini(files_.Find(Place::WorkingDir, std::string(frameFolder) + kFrameVariablesFile));
  for (size_t i = 0; i < names.size(); ++i) {
    ApplyVariableAction(static_cast<int>(i), ini.ReadInteger(names[i], kActionKey, kKeep),
                        ini.ReadString(names[i], kValueKey, ""));
  }
}

std::string Variables::SubstituteVariables(std::string_view text) {
  std::string result(text);
  const std::vector<std::string> names = ReadNames();
  for (size_t i = 0; i < names.size(); ++i) result = ReplacePlaceholder(result, "?" + names[i] + "?", slots_[i]);
  return result;
}

// Lines past the last slot name nothing. Every text of every frame asks for
// the list: it is read again only when its file is another or changed, and
// looked at once in a step of the game.
std::vector<std::string> Variables::ReadNames() {
  const uint64_t stretch = files_.SteadyStretch();
  if (stretch == 0 || stretch != namesStretch_) {
    const platform::HostFile file = files_.Find(Place::WorkingDir, VariableListFile());
    const std::optional<platform::FileIdentity> identity = platform::SettledIdentityOf(file);
    if (!identity || identity != namesIdentity_) {
      names_ = platform::ReadTextList(file);
      namesIdentity_ = identity;
    }
    namesStretch_ = stretch;
  }
  std::vector<std::string> names = names_;
  if (listRead_) listRead_(names);
  if (names.size() > kVariableCount) names.resize(kVariableCount);
  return names;
}

}  // namespace engine
