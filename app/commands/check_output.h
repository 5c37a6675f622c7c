#pragma once

#include <ostream>
#include <string>

#include "app/command_line.h"
#include "engine/check/check_report.h"

namespace app {

// The findings for a person: "file:line: level: message", the line left out
// when the finding is about the whole file, then a summary line. Names and
// messages in UTF-8, folders separated by "/", each file joined to the game
// folder as the user wrote it (see TypedGameFolder), so that an editor
// started where the command was finds it.
void PrintCheckText(const engine::CheckReport& report, const std::string& typedFolder, std::ostream& out);

// The same for editors and CI: {"findings": [{"file", "line", "level",
// "message"}...], "summary": {"errors", "warnings", "notes"}}; line 0
// stands for the whole file.
void PrintCheckJson(const engine::CheckReport& report, const std::string& typedFolder, std::ostream& out);

// A name of the game (1251, backslashes) as the tools print it: UTF-8,
// slashes, joined to the typed game folder.
std::string ShownGameFile(const std::string& typedFolder, const std::string& name1251);
// A UTF-8 text as a JSON string.
std::string JsonString(const std::string& utf8);
const char* LevelName(engine::CheckLevel level);

// 2 with errors; 1 with warnings when they count (strict); else 0.
int CheckExitStatus(const engine::CheckReport& report, bool strict);

}  // namespace app
