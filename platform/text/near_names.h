#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How many letters (1251, letter case aside) must be put in, taken out or
// changed to make one name of the other, when that is at most `most`;
// nothing when it is more.
std::optional<int> LettersOff(std::string_view a, std::string_view b, int most);

// The name among `names` fewest letters off `name` (at most `most`, the
// first of equals), for telling a slip of the keyboard: nothing when none is
// that near.
struct NearName {
  std::string name;
  int letters = 0;
};
std::optional<NearName> NearestName(const std::vector<std::string>& names, std::string_view name, int most);

// "one letter off", "two letters off": how a message says it.
std::string LettersOffText(int letters);

}  // namespace platform
