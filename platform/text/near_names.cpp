/*
 * Finds the name nearest to a given one by edit distance, keeping a single row of the distance
 * table. The search tightens its limit with each match, so later names are given up on sooner.
 */
#include "platform/text/near_names.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/letter_case.h"

namespace platform {

// The edit distance, worked out only within `most` of the diagonal: names
// further apart are given up on as soon as a row holds nothing nearer.
std::optional<int> LettersOff(std::string_view a, std::string_view b, int most) {
  if (std::abs(static_cast<int>(a.size()) - static_cast<int>(b.size())) > most) return std::nullopt;
  const int far = most + 1;
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = std::min(static_cast<int>(j), far);
  for (size_t i = 1; i <= a.size(); ++i) {
    // The row is overwritten in place, so the previous row's value one column to the left is saved
    // here before it is lost.
    int diagonal = row[0];
    row[0] = std::min(static_cast<int>(i), far);
    int nearest = row[0];
    for (size_t j = 1; j <= b.size(); ++j) {
      const int above = row[j];
      const int change = diagonal + (LowerCase1251(a[i - 1]) == LowerCase1251(b[j - 1]) ? 0 : 1);
      row[j] = std::min({change, above + 1, row[j - 1] + 1, far});
      diagonal = above;
      nearest = std::min(nearest, row[j]);
    }
    // The least value of a row never falls in later rows, so the end cannot come back within the
    // limit.
    if (nearest >= far) return std::nullopt;
  }
  if (row[b.size()] > most) return std::nullopt;
  return row[b.size()];
}

std::optional<NearName> NearestName(const std::vector<std::string>& names, std::string_view name, int most) {
  std::optional<NearName> nearest;
  for (const std::string& each : names) {
    // Only a strictly nearer name replaces the last. After an exact match the limit is -1, which
    // the length check refuses at once.
    const std::optional<int> off = LettersOff(each, name, nearest ? nearest->letters - 1 : most);
    if (off) nearest = NearName{each, *off};
  }
  return nearest;
}

std::string LettersOffText(int letters) {
  switch (letters) {
    case 0:
      return "the same but for letter case";
    case 1:
      return "one letter off";
    case 2:
      return "two letters off";
    default:
      return std::to_string(letters) + " letters off";
  }
}

}  // namespace platform
