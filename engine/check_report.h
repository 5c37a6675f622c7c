#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How much a finding of the game checker matters: the player shows an error
// or cannot show a frame; the game plays, but probably not as its author
// meant; or something worth knowing.
enum class CheckLevel { Error, Warning, Note };

// One finding. The file is named as the game names it (1251, backslashes
// between folders, relative to the game folder); the line counts from 1 and
// is 0 when the finding is about the file as a whole (a file that is
// missing, a picture that does not decode). The message is 1251 text too.
struct CheckFinding {
  std::string file;
  int line = 0;
  CheckLevel level = CheckLevel::Note;
  std::string message;
};

class CheckReport {
 public:
  void Add(std::string_view file, int line, CheckLevel level, std::string message);
  // Adds another report's findings after these, in their order.
  void Append(CheckReport&& other);
  const std::vector<CheckFinding>& Findings() const { return findings_; }
  int Count(CheckLevel level) const;

 private:
  std::vector<CheckFinding> findings_;
};

}  // namespace engine
