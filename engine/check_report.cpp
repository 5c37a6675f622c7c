#include "engine/check_report.h"

#include <algorithm>

namespace engine {

void CheckReport::Add(std::string_view file, int line, CheckLevel level, std::string message) {
  findings_.push_back({std::string(file), line, level, std::move(message)});
}

int CheckReport::Count(CheckLevel level) const {
  return static_cast<int>(
      std::ranges::count_if(findings_, [level](const CheckFinding& finding) { return finding.level == level; }));
}

}  // namespace engine
