/*
 * Stores findings as pointers to texts the report owns, so that many findings can share one file
 * name or message. Each finding passes through one place that also counts it by level, except
 * those appended from another report, whose counts are added up.
 */
#include "engine/check_report.h"

#include <iterator>
#include <utility>

namespace engine {

// Findings come in runs about one file, whose name is kept once for the run.
const std::string* CheckReport::FileNamed(std::string_view file) {
  // Only the latest name is compared: one that comes back after another file is stored anew.
  if (lastFile_ == nullptr || *lastFile_ != file) {
    lastFile_ = texts_.emplace_back(std::make_unique<const std::string>(file)).get();
  }
  return lastFile_;
}

void CheckReport::Push(const CheckFinding& finding) {
  findings_.push_back(finding);
  ++counts_[static_cast<size_t>(finding.level)];
}

void CheckReport::Add(std::string_view file, int line, CheckLevel level, std::string message) {
  Add(file, line, level, Keep(std::move(message)));
}

// The string has its own heap block, so the pointer holds while the list of texts grows.
CheckReport::Kept CheckReport::Keep(std::string message) {
  return Kept(texts_.emplace_back(std::make_unique<const std::string>(std::move(message))).get());
}

void CheckReport::Add(std::string_view file, int line, CheckLevel level, Kept message) {
  Push({FileNamed(file), line, level, message.text_});
}

void CheckReport::Repeat(const CheckFinding& finding, int line) {
  CheckFinding again = finding;
  again.line = line;
  Push(again);
}

void CheckReport::Append(CheckReport&& other) {
  findings_.insert(findings_.end(), other.findings_.begin(), other.findings_.end());
  // Ownership moves but the strings stay where they are, so the findings copied above still point
  // to them.
  texts_.insert(texts_.end(), std::make_move_iterator(other.texts_.begin()),
                std::make_move_iterator(other.texts_.end()));
  for (size_t level = 0; level < counts_.size(); ++level) counts_[level] += other.counts_[level];
  other = CheckReport();
}

}  // namespace engine
