/*
 * Checks the report of a check as text and as JSON, and the exit status drawn from it. The two
 * printers get the same small report and are compared mostly whole, so a change in spacing or
 * order fails here.
 */
#include "app/commands/check_output.h"

#include <gtest/gtest.h>

#include <sstream>

#include "temp_folder.h"

namespace {

using engine::CheckLevel;
using testing_support::W;

engine::CheckReport SmallReport() {
  engine::CheckReport report;
  report.Add(W(u8"Кадры\\Маяк\\диалог.ini"), 7, CheckLevel::Warning, W(u8"answer 2 shows ?ключ?"));
  report.Add(W(u8"Кадры\\Маяк\\фон.jpg"), 0, CheckLevel::Error, "is \"odd\"\tand\\more");
  report.Add(W(u8"звуки\\фон.mp3"), 0, CheckLevel::Note, "is missing");
  return report;
}

TEST(CheckOutput, TextNamesFileLineLevelAndMessageThenCounts) {
  std::ostringstream out;
  app::PrintCheckText(SmallReport(), "", out);
  EXPECT_EQ(out.str(),
            "Кадры/Маяк/диалог.ini:7: warning: answer 2 shows ?ключ?\n"
            "Кадры/Маяк/фон.jpg: error: is \"odd\"\tand\\more\n"
            "звуки/фон.mp3: note: is missing\n"
            "1 error, 1 warning, 1 note\n");
}

TEST(CheckOutput, JsonHoldsTheSameFindingsEscaped) {
  std::ostringstream out;
  app::PrintCheckJson(SmallReport(), "", out);
  EXPECT_EQ(out.str(),
            "{\"findings\": [\n"
            "  {\"file\": \"Кадры/Маяк/диалог.ini\", \"line\": 7, \"level\": \"warning\", "
            "\"message\": \"answer 2 shows ?ключ?\"},\n"
            "  {\"file\": \"Кадры/Маяк/фон.jpg\", \"line\": 0, \"level\": \"error\", "
            "\"message\": \"is \\\"odd\\\"\\u0009and\\\\more\"},\n"
            "  {\"file\": \"звуки/фон.mp3\", \"line\": 0, \"level\": \"note\", \"message\": \"is missing\"}],\n"
            " \"summary\": {\"errors\": 1, \"warnings\": 1, \"notes\": 1}}\n");
}

// An editor started where the command was finds each file by its name as
// printed: joined to the game folder as typed, in the text and in JSON.
TEST(CheckOutput, NamesAreJoinedToTheGameFolderAsTyped) {
  for (const std::string folder : {"b2", "b2/", "../игры/b2", "/tmp/b2"}) {
    // A separator is added only where the folder lacks one: "b2" and "b2/" both give
    // "b2/Кадры/Маяк/диалог.ini".
    const std::string joined = folder + (folder.ends_with('/') ? "" : "/") + "Кадры/Маяк/диалог.ini";
    std::ostringstream text;
    app::PrintCheckText(SmallReport(), folder, text);
    EXPECT_TRUE(text.str().starts_with(joined + ":7: warning:")) << text.str();
    std::ostringstream json;
    app::PrintCheckJson(SmallReport(), folder, json);
    EXPECT_NE(json.str().find("{\"file\": \"" + joined + "\", \"line\": 7,"), std::string::npos) << json.str();
  }
}

TEST(CheckOutput, ExitStatusGoesByTheWorstLevel) {
  struct Case {
    const char* what;
    std::vector<CheckLevel> levels;
    bool strict;
    int status;
  };
  // Strictness changes warnings alone, from 0 to 1. Notes leave 0 even then, and an error gives 2
  // either way.
  const Case cases[] = {
      {"clean", {}, true, 0},
      {"notes only, strict", {CheckLevel::Note}, true, 0},
      {"a warning", {CheckLevel::Warning, CheckLevel::Note}, false, 0},
      {"a warning, strict", {CheckLevel::Warning}, true, 1},
      {"an error", {CheckLevel::Error}, false, 2},
      {"an error and a warning, strict", {CheckLevel::Warning, CheckLevel::Error}, true, 2},
  };
  for (const Case& c : cases) {
    engine::CheckReport report;
    for (const CheckLevel level : c.levels) report.Add("f", 1, level, "m");
    EXPECT_EQ(app::CheckExitStatus(report, c.strict), c.status) << c.what;
  }
}

}  // namespace
