/*
 * Runs the game check over the demo and over a spoiled copy of it, turns the story it gathers into
 * DOT text, and reads that text back to compare frames, ways and their styles. MapOf leads from a
 * game folder to the text, and ReadMap from the text to tables keyed by frame name, so that the
 * tests need not know node numbers. The quoting test builds its story by hand instead. The last
 * two tests pass DOT text on to a drawing program and look at the file it makes or the reason it
 * gives.
 */
#include "app/commands/story_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "app/commands/player_probes.h"
#include "engine/check/game_check.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::W;

// The map's DOT text read back: each node's name and attributes, each edge
// as (from name, to name, label, attributes after the label).
struct ReadMap {
  std::map<std::string, std::string> names;       // "f3" -> "Кот"
  std::map<std::string, std::string> attributes;  // "Кот" -> what follows its label
  std::set<std::tuple<std::string, std::string, std::string, std::string>> edges;

  // Nodes are read in the first pass and edges only afterwards, because an edge is stored under
  // the names of its two ends and may stand before the line that declares one of them.
  explicit ReadMap(const std::string& dot) {
    // The name ends at the first backslash and n of the label; the rest of the label is skipped,
    // escapes included. A name that holds a quote or a backslash does not match, and its line is
    // passed over without a failure.
    const std::regex node(R"re(^  (f\d+) \[label="([^"\\]*)\\n(?:[^"\\]|\\.)*"(.*)\];$)re");
    // The label is kept as written, with its escapes. What follows it keeps its leading blank,
    // which is why the tests look for " style=bold" and not "style=bold".
    const std::regex edge(R"re(^  (f\d+) -> (f\d+) \[label="((?:[^"\\]|\\.)*)"(.*)\];$)re");
    std::istringstream lines(dot);
    std::string line;
    std::smatch match;
    std::vector<std::smatch> edgeMatches;
    std::vector<std::string> edgeLines;
    while (std::getline(lines, line)) {
      if (std::regex_match(line, match, node)) {
        // The match points into the line and holds no copy, so its groups are stored before the
        // next line is read.
        names[match[1]] = match[2];
        attributes[match[2]] = match[3];
      } else if (line.find(" -> ") != std::string::npos) {
        edgeLines.push_back(line);
      }
    }
    for (const std::string& text : edgeLines) {
      if (!std::regex_match(text, match, edge)) {
        ADD_FAILURE() << "an edge line that does not read: " << text;
        continue;
      }
      // The set keeps one of any edges equal in all four parts, so its size counts distinct ways.
      // An end that no node line declared would add an empty name to the names, and so change
      // their count.
      edges.emplace(names[match[1]], names[match[2]], match[3], match[4]);
    }
  }
};

// One check gives both halves of the map: the story, filled in through the pointer, and the
// report, from which the map learns of errors.
std::string MapOf(const fs::path& game) {
  app::PlayerProbes probes;
  engine::StoryGraph story;
  const engine::CheckReport report = engine::CheckGame(game, probes, &story);
  return app::StoryMapDot(story, report);
}

TEST(StoryMap, TheDemoHasAFrameForEachLineAndAnEdgeForEachWay) {
  const ReadMap map(MapOf(KADRY_DEMO_DIR));
  EXPECT_EQ(map.names.size(), 24U);
  EXPECT_EQ(map.names.at("f0"), "Пристань");
  struct Edge {
    const char* from;
    const char* to;
    const char* label;
    const char* style;
  };
  // An answer has no style of its own, a message is bold, a random file dotted and a text object
  // dashed. Маяк leads to Темнота both by an answer and by its message, so the two ends alone
  // would not tell these edges apart.
  for (const Edge& e : {
           Edge{"Маяк", "Темнота", "Открыть дверь (ключ: ?ключ?)", ""},
           Edge{"Маяк", "Площадь", "Вернуться в деревню", ""},
           Edge{"Маяк", "Темнота", "message", " style=bold"},
           Edge{"Трактир", "Выигрыш", "Рандом_Ответ 1.txt", " style=dotted"},
           Edge{"Трактир", "Проигрыш", "Рандом_Ответ 1.txt", " style=dotted"},
           Edge{"Тропа", "Звёзды", "Рандом_Диалог.txt", " style=dotted"},
           Edge{"Тропа", "Туман", "Рандом_Диалог.txt", " style=dotted"},
           Edge{"Площадь", "Объявление", "text object 0", " style=dashed"},
       }) {
    EXPECT_TRUE(map.edges.contains({e.from, e.to, e.label, e.style})) << e.from << " -> " << e.to << ": " << e.label;
  }
  // The table above only shows that some edges are there; the size also catches one too many.
  EXPECT_EQ(map.edges.size(), 64U) << "64 ways on, counted by hand in the demo's files";
  EXPECT_NE(map.attributes.at("Пристань").find("peripheries=2"), std::string::npos) << "the start is marked";
  EXPECT_NE(map.attributes.at("Рассвет").find("shape=octagon"), std::string::npos) << "the end has no way on";
  for (const auto& [name, attributes] : map.attributes) {
    EXPECT_EQ(attributes.find("red"), std::string::npos) << name << " has no error";
    EXPECT_EQ(attributes.find("dashed"), std::string::npos) << name << " is reached";
  }
}

TEST(StoryMap, ErrorsAreRedAndFramesNothingReachesDashed) {
  TempFolder folder;
  const fs::path game = folder.path() / "game";
  fs::copy(KADRY_DEMO_DIR, game, fs::copy_options::recursive);
  fs::remove(game / "Кадры/Маяк/фон.jpg");
  std::ofstream(game / "Кадры.txt", std::ios::binary | std::ios::app) << "Nowhere\r\n";
  // Without its dialogue the last frame's message no longer leads to the next line.
  const fs::path last = game / "Кадры/Рассвет/диалог.ini";
  std::string dialog = testing_support::ReadAll(last);
  const std::string shown = W(u8"[диалог]\r\nпоказывать=1");
  // replace() throws when its position is npos, so the text has to be found first.
  ASSERT_NE(dialog.find(shown), std::string::npos);
  // The file was read whole before this, since opening it for writing empties it.
  std::ofstream(last, std::ios::binary) << dialog.replace(dialog.find(shown), shown.size(),
                                                          W(u8"[диалог]\r\nпоказывать=0"));
  const ReadMap map(MapOf(game));
  EXPECT_NE(map.attributes.at("Маяк").find("color=red fontcolor=red tooltip=\""), std::string::npos);
  EXPECT_NE(map.attributes.at("Маяк").find("the frame shows Кадры/Маяк/фон.jpg, which is missing"), std::string::npos)
      << map.attributes.at("Маяк");
  // The two marks are independent: dashed because nothing leads to the frame, red because of its
  // error.
  EXPECT_NE(map.attributes.at("Nowhere").find("rounded,dashed"), std::string::npos);
  EXPECT_NE(map.attributes.at("Nowhere").find("red"), std::string::npos) << "its folder is missing";
  EXPECT_EQ(map.attributes.at("Темнота").find("red"), std::string::npos);
}

TEST(StoryMap, TextsAreQuotedSoThatNoTextBreaksTheGraph) {
  engine::StoryGraph story;
  story.frames.push_back({"A \"quoted\" \\ name", "a\r\nmessage", true, true});
  story.frames.push_back({"B", "", true, true});
  story.ways.push_back({0, 1, engine::WayKind::Answer, "say \"hi\\n\""});
  const std::string dot = app::StoryMapDot(story, engine::CheckReport());
  // Quotes and backslashes each gain a backslash, while the carriage return and the line feed each
  // become a blank, hence two blanks before "message". The single \n between name and message is
  // the map's own line break.
  EXPECT_NE(dot.find(R"(f0 [label="A \"quoted\" \\ name\na  message")"), std::string::npos) << dot;
  // The answer holds a backslash and an n as plain characters; doubling the backslash keeps
  // Graphviz from breaking the line there.
  EXPECT_NE(dot.find(R"(f0 -> f1 [label="say \"hi\\n\""];)"), std::string::npos) << dot;
}

TEST(StoryMap, GraphvizDrawsTheDemo) {
  TempFolder folder;
  for (const char* format : {"svg", "png"}) {
    const fs::path file = folder.path() / (std::string("story.") + format);
    ASSERT_EQ(app::DrawStoryMap(MapOf(KADRY_DEMO_DIR), format, file, KADRY_MAP_DRAWER), std::nullopt) << format;
    const std::string bytes = testing_support::ReadAll(file);
    // An SVG keeps its labels as text and can be searched for a name; a PNG is known only by its
    // eight-byte signature.
    EXPECT_TRUE(format == std::string("svg") ? bytes.find("Пристань") != std::string::npos
                                             : bytes.starts_with("\x89PNG\r\n\x1a\n"))
        << format;
  }
}

TEST(StoryMap, AFailedDrawingSaysWhy) {
  TempFolder folder;
  const std::string dot = MapOf(KADRY_DEMO_DIR);
  struct Case {
    std::string dot;
    std::string format;
    fs::path file;
    fs::path drawer;
    std::string reason;
  } cases[] = {
      {dot, "svg", folder.path() / "no folder" / "story.svg", KADRY_MAP_DRAWER, "cannot write"},
      {dot, "svg", folder.path() / "story.svg", folder.path() / "no drawer", "no drawer: No such file"},
      {dot, "no such format", folder.path() / "story.x", KADRY_MAP_DRAWER, "Graphviz could not write"},
      {"not a graph {", "svg", folder.path() / "bad.svg", KADRY_MAP_DRAWER, "could not read the map"},
  };
  // Each case spoils one argument and leaves the other three good, so the reason must come from
  // that one.
  for (const Case& c : cases) {
    const std::optional<std::string> reason = app::DrawStoryMap(c.dot, c.format, c.file, c.drawer);
    ASSERT_TRUE(reason.has_value()) << c.reason;
    EXPECT_NE(reason->find(c.reason), std::string::npos) << *reason;
  }
}

}  // namespace
