#include "engine/check_report.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

void CheckReport::Add(std::string_view file, int line, CheckLevel level, std::string message) {
  findings_.push_back({std::string(file), line, level, std::move(message)});
}

void CheckReport::Append(CheckReport&& other) {
  findings_.insert(findings_.end(), std::make_move_iterator(other.findings_.begin()),
                   std::make_move_iterator(other.findings_.end()));
  other.findings_.clear();
}

int CheckReport::Count(CheckLevel level) const {
  return static_cast<int>(
      std::ranges::count_if(findings_, [level](const CheckFinding& finding) { return finding.level == level; }));
}

}  // namespace engine
