#include "engine/check_report.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

void CheckReport::Add(std::string_view file, int line, CheckLevel level, std::string message) {
  findings_.push_back({std::string(file), line, level, std::move(message)});
}

void CheckReport::Insert(size_t position, CheckFinding finding) {
  findings_.insert(findings_.begin() + static_cast<std::ptrdiff_t>(position), std::move(finding));
}

int CheckReport::Count(CheckLevel level) const {
  return static_cast<int>(
      std::ranges::count_if(findings_, [level](const CheckFinding& finding) { return finding.level == level; }));
}

}  // namespace engine
