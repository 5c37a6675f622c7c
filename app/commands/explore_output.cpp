/*
 * Prints a finished ExploreReport, as text for a person or as JSON for a program. Both printers go
 * through the findings in the report's order, name the frame list through ShownGameFile and take
 * their totals from ExploreReport::Count, so the two forms agree. The text leaves out what is zero
 * or empty, while the JSON writes such fields too, apart from the usage, which appears only when
 * the report has it.
 */
#include "app/commands/explore_output.h"

#include <algorithm>

#include "app/commands/check_output.h"
#include "engine/game_words.h"

namespace app {
namespace {

using engine::CheckLevel;

// A count of 1 takes the first word and any other, 0 included, the second: "1 state", "0 states".
std::string Counted(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// How far the exploration went, and what an author can do when it did not
// go all the way.
std::string ExploredText(const ExploreReport& report) {
  const engine::ExploreSummary& explored = report.explored;
  const std::string states = Counted(explored.states, "state", "states") +
                             " (frames with their variables' values) by " + Counted(explored.events, "event", "events");
  // The cap is told first and alone: once it stopped the exploration, neither "every way" sentence
  // below would be true, whatever framesLimited says.
  if (explored.capped) {
    return "explored " + states + ", " + std::to_string(explored.seen) + " states seen, and stopped at the cap of " +
           std::to_string(report.limits.states) +
           ": some ways were not followed to their end (--states N raises the cap)";
  }
  // Only a run that met neither limit may claim every way without a condition.
  if (explored.framesLimited == 0) return "explored every way from New game: " + states;
  return "explored every way from New game from the first " + std::to_string(report.limits.perFrame) +
         " states of each frame: " + states + ", " + std::to_string(explored.seen) + " states seen; " +
         Counted(explored.framesLimited, "frame was", "frames were") +
         " reached with more (--per-frame N explores more of them)";
}

std::string PressText(const ExplorePress& press) {
  if (press.line == 0) return press.press;
  std::string text = "at \"" + press.frame + "\" (line " + std::to_string(press.line) + "): " + press.press;
  if (!press.text.empty()) text += " \"" + press.text + "\"";
  if (press.listLine > 0) text += ", its random list drawing line " + std::to_string(press.listLine);
  return text;
}

// JsonString supplies the quotes around each string, so none are written here; the numbers go in
// bare.
std::string PressJson(const ExplorePress& press) {
  return "{\"frame\": " + JsonString(press.frame) + ", \"line\": " + std::to_string(press.line) +
         ", \"press\": " + JsonString(press.press) + ", \"text\": " + JsonString(press.text) +
         ", \"listLine\": " + std::to_string(press.listLine) + "}";
}

}  // namespace

// Goes through all the findings on each call, so the count follows whatever the vector holds at
// that moment.
int ExploreReport::Count(CheckLevel level) const {
  return static_cast<int>(
      std::ranges::count_if(findings, [level](const ExploreFinding& finding) { return finding.level == level; }));
}

void PrintExploreText(const ExploreReport& report, const std::string& typedFolder, std::ostream& out) {
  out << ExploredText(report) << '\n';
  if (report.walk) {
    out << "walked " << report.walk->steps << " steps with seed " << report.walk->seed << ", from New game "
        << report.walk->newGames << " times\n";
  }
  const std::string frameList = ShownGameFile(typedFolder, engine::kFrameListFile);
  for (const ExploreFinding& finding : report.findings) {
    out << frameList;
    if (finding.line > 0) out << ':' << finding.line;
    out << ": " << LevelName(finding.level) << ": " << finding.message;
    if (!finding.presses.empty()) out << ", after " << Counted(finding.presses.size(), "press", "presses") << ':';
    out << '\n';
    for (size_t i = 0; i < finding.presses.size(); ++i) {
      out << "  " << i + 1 << ". " << PressText(finding.presses[i]) << '\n';
    }
  }
  if (report.usage) out << *report.usage;
  out << Counted(static_cast<size_t>(report.Count(CheckLevel::Error)), "error", "errors") << ", "
      << Counted(static_cast<size_t>(report.Count(CheckLevel::Warning)), "warning", "warnings") << '\n';
}

void PrintExploreJson(const ExploreReport& report, const std::string& typedFolder, std::ostream& out) {
  const engine::ExploreSummary& explored = report.explored;
  out << "{\"explored\": {\"states\": " << explored.states << ", \"seen\": " << explored.seen
      << ", \"events\": " << explored.events << ", \"capped\": " << (explored.capped ? "true" : "false")
      << ", \"cap\": " << report.limits.states << ", \"framesLimited\": " << explored.framesLimited
      << ", \"perFrame\": " << report.limits.perFrame << "},\n \"walk\": ";
  // The "walk" key is written either way, so a reader can tell a run without a walk by its null.
  if (report.walk) {
    out << "{\"steps\": " << report.walk->steps << ", \"seed\": " << report.walk->seed
        << ", \"newGames\": " << report.walk->newGames << '}';
  } else {
    out << "null";
  }
  out << ",\n \"findings\": [";
  // Already quoted by JsonString, and made once because every finding names the same file.
  const std::string frameList = JsonString(ShownGameFile(typedFolder, engine::kFrameListFile));
  // The first finding is preceded by a bare line break and each later one by a comma as well, so
  // no comma trails; with no findings the array closes as [].
  const char* separator = "\n";
  for (const ExploreFinding& finding : report.findings) {
    // The level's name goes between quotes written here, without JsonString, so it must hold no
    // character that JSON escapes.
    out << separator << "  {\"file\": " << frameList << ", \"line\": " << finding.line << ", \"level\": \""
        << LevelName(finding.level) << "\", \"message\": " << JsonString(finding.message) << ", \"presses\": [";
    for (size_t i = 0; i < finding.presses.size(); ++i) out << (i ? ", " : "") << PressJson(finding.presses[i]);
    out << "]}";
    separator = ",\n";
  }
  // Both branches must close the findings array; the usage, line breaks and all, goes in as a
  // single string.
  if (report.usage)
    out << "],\n \"usage\": " << JsonString(*report.usage);
  else
    out << "]";
  out << ",\n \"summary\": {\"errors\": " << report.Count(CheckLevel::Error)
      << ", \"warnings\": " << report.Count(CheckLevel::Warning) << "}}\n";
}

}  // namespace app
