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
// What a finding says of its file is kept by the report, once for all the
// findings that say the same of the same file (the lines of a frame list of
// a million lines that name its frames again and again), and lasts as long
// as the report.
struct CheckFinding {
  struct Said {
    const std::string* file;
    std::string message;
  };
  const Said* said = nullptr;
  int line = 0;
  CheckLevel level = CheckLevel::Note;

  const std::string& File() const { return *said->file; }
  const std::string& Message() const { return said->message; }
};

class CheckReport {
 public:
  // What findings of this report say of a file, kept for any number of them.
  class Kept {
   public:
    const std::string& Message() const { return said_->message; }

   private:
    friend class CheckReport;
    explicit Kept(const CheckFinding::Said* said) : said_(said) {}
    const CheckFinding::Said* said_;
  };

  void Add(std::string_view file, int line, CheckLevel level, std::string message);
  Kept Keep(std::string_view file, std::string message);
  void Add(Kept said, int line, CheckLevel level) { Push({said.said_, line, level}); }
  // A finding of this report, or of one appended to it, once more at another line.
  void Repeat(const CheckFinding& finding, int line) { Push({finding.said, line, finding.level}); }
  // Room for `more` findings to be added without the findings moving.
  void Reserve(size_t more) { findings_.reserve(findings_.size() + more); }
  // Adds another report's findings after these, in their order.
  void Append(CheckReport&& other);
  const std::vector<CheckFinding>& Findings() const { return findings_; }
  int Count(CheckLevel level) const { return counts_[static_cast<size_t>(level)]; }

 private:
  const std::string* FileNamed(std::string_view file);
  void Push(const CheckFinding& finding) {
    findings_.push_back(finding);
    ++counts_[static_cast<size_t>(finding.level)];
  }

  std::vector<CheckFinding> findings_;
  // What the findings point to, each where it was made.
  std::vector<std::unique_ptr<const std::string>> files_;
  std::vector<std::unique_ptr<const CheckFinding::Said>> saids_;
  std::array<int, 3> counts_{};  // by level
};

}  // namespace engine
