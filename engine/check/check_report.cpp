/*
 * Keeps findings as small records that point to shared file names and texts. Each name and text
 * has its own allocation, so the pointers stay good while the vectors grow and when Append hands
 * the owners to another report.
 */
#include "engine/check/check_report.h"

#include <iterator>
#include <utility>

namespace engine {

// Findings come in runs about one file, whose name is kept once for the run.
const std::string* CheckReport::FileNamed(std::string_view file) {
  if (files_.empty() || *files_.back() != file) files_.push_back(std::make_unique<const std::string>(file));
  return files_.back().get();
}

void CheckReport::Add(std::string_view file, int line, CheckLevel level, std::string message) {
  Add(Keep(file, std::move(message)), line, level);
}

CheckReport::Kept CheckReport::Keep(std::string_view file, std::string message) {
  const std::string* named = FileNamed(file);
  return Kept(
      saids_.emplace_back(std::make_unique<const CheckFinding::Said>(CheckFinding::Said{named, std::move(message)}))
          .get());
}

void CheckReport::Append(CheckReport&& other) {
  findings_.insert(findings_.end(), other.findings_.begin(), other.findings_.end());
  std::ranges::move(other.files_, std::back_inserter(files_));
  std::ranges::move(other.saids_, std::back_inserter(saids_));
  for (size_t level = 0; level < counts_.size(); ++level) counts_[level] += other.counts_[level];
  // Moving the elements out leaves null pointers behind in the other report, and FileNamed would
  // follow the last of them; a new report clears them.
  other = CheckReport();
}

}  // namespace engine
