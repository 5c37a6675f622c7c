/*
 * Prints a check's findings and their counts by level, as lines for a person or as JSON, and
 * derives the exit status from the same counts. Both printers turn the game's 1251 names and
 * messages into UTF-8 and pass file names through ShownGameFile, so a finding names its file alike
 * in either format.
 */
#include "app/commands/check_output.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/text/cp1251.h"

namespace app {
namespace {

using engine::CheckLevel;

// Just 1 takes the singular: "0 errors", "1 error", "2 errors".
std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

const char* LevelName(CheckLevel level) {
  switch (level) {
    case CheckLevel::Error:
      return "error";
    case CheckLevel::Warning:
      return "warning";
    case CheckLevel::Note:
      return "note";
  }
  // Reached by a value outside the enumerators.
  return "note";
}

std::string ShownGameFile(const std::string& typedFolder, const std::string& name1251) {
  std::string name = platform::Cp1251ToUtf8(name1251);
  std::ranges::replace(name, '\\', '/');
  // Without this, a game in the working directory would get names starting with "/", which are
  // absolute paths.
  if (typedFolder.empty()) return name;
  return typedFolder + (typedFolder.ends_with('/') ? "" : "/") + name;
}

std::string JsonString(const std::string& utf8) {
  std::string quoted = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      quoted.append(1, '\\').append(1, c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      std::array<char, 8> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned>(c));
      quoted.append(escaped.data());
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "\"";
}

void PrintCheckText(const engine::CheckReport& report, const std::string& typedFolder, std::ostream& out) {
  for (const engine::CheckFinding& finding : report.Findings()) {
    out << ShownGameFile(typedFolder, finding.File());
    if (finding.line > 0) out << ':' << finding.line;
    out << ": " << LevelName(finding.level) << ": " << platform::Cp1251ToUtf8(finding.Message()) << '\n';
  }
  out << Counted(report.Count(CheckLevel::Error), "error", "errors") << ", "
      << Counted(report.Count(CheckLevel::Warning), "warning", "warnings") << ", "
      << Counted(report.Count(CheckLevel::Note), "note", "notes") << '\n';
}

void PrintCheckJson(const engine::CheckReport& report, const std::string& typedFolder, std::ostream& out) {
  out << "{\"findings\": [";
  // Written before a finding, not after, so no comma follows the last one; without findings the
  // list is "[]".
  const char* separator = "\n";
  for (const engine::CheckFinding& finding : report.Findings()) {
    out << separator << "  {\"file\": " << JsonString(ShownGameFile(typedFolder, finding.File()))
        << ", \"line\": " << finding.line << ", \"level\": \"" << LevelName(finding.level)
        << "\", \"message\": " << JsonString(platform::Cp1251ToUtf8(finding.Message())) << '}';
    separator = ",\n";
  }
  out << "],\n \"summary\": {\"errors\": " << report.Count(CheckLevel::Error)
      << ", \"warnings\": " << report.Count(CheckLevel::Warning) << ", \"notes\": " << report.Count(CheckLevel::Note)
      << "}}\n";
}

int CheckExitStatus(const engine::CheckReport& report, bool strict) {
  if (report.Count(CheckLevel::Error) > 0) return 2;
  return strict && report.Count(CheckLevel::Warning) > 0 ? 1 : 0;
}

}  // namespace app
