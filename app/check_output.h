#pragma once

#include <ostream>

#include "app/command_line.h"
#include "engine/check_report.h"

namespace app {

// The findings for a person: "file:line: level: message", the line left out
// when the finding is about the whole file, then a summary line. Names and
// messages in UTF-8, folders separated by "/".
void PrintCheckText(const engine::CheckReport& report, std::ostream& out);

// The same for editors and CI: {"findings": [{"file", "line", "level",
// "message"}...], "summary": {"errors", "warnings", "notes"}}; line 0
// stands for the whole file.
void PrintCheckJson(const engine::CheckReport& report, std::ostream& out);

// 2 with errors; 1 with warnings when they count (strict); else 0.
int CheckExitStatus(const engine::CheckReport& report, bool strict);

}  // namespace app
