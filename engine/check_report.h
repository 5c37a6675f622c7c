#pragma once

#include <array>
#include <cstddef>
#include <memory>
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
// Both texts are kept by the report, once for all the findings that name
// the same file or say the same (the lines of a frame list of a million
// lines that name its frames again and again), and last as long as it.
struct CheckFinding {
  const std::string* file = nullptr;
  int line = 0;
  CheckLevel level = CheckLevel::Note;
  const std::string* message = nullptr;

  const std::string& File() const { return *file; }
  const std::string& Message() const { return *message; }
};

class CheckReport {
 public:
  // A message kept for any number of findings of this report.
  class Kept {
   public:
    const std::string& Text() const { return *text_; }

   private:
    friend class CheckReport;
    explicit Kept(const std::string* text) : text_(text) {}
    const std::string* text_;
  };

  void Add(std::string_view file, int line, CheckLevel level, std::string message);
  Kept Keep(std::string message);
  void Add(std::string_view file, int line, CheckLevel level, Kept message);
  // A finding of this report, or of one appended to it, once more at another line.
  void Repeat(const CheckFinding& finding, int line);
  // Room for `more` findings to be added without the findings moving.
  void Reserve(size_t more) { findings_.reserve(findings_.size() + more); }
  // Adds another report's findings after these, in their order.
  void Append(CheckReport&& other);
  const std::vector<CheckFinding>& Findings() const { return findings_; }
  int Count(CheckLevel level) const { return counts_[static_cast<size_t>(level)]; }

 private:
  const std::string* FileNamed(std::string_view file);
  void Push(const CheckFinding& finding);

  std::vector<CheckFinding> findings_;
  std::vector<std::unique_ptr<const std::string>> texts_;  // what the findings point to
  const std::string* lastFile_ = nullptr;
  std::array<int, 3> counts_{};  // by level
};

}  // namespace engine
