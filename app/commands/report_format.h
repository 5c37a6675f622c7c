#pragma once

namespace app {

// How a tool for authors reports: "file:line: level: message" lines for a
// person and an editor's problem matcher, or JSON for other programs.
enum class ReportFormat { Text, Json };

}  // namespace app
