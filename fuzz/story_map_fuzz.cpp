// `kadry map` over a random game (the frame target's kind): the check's
// story made into Graphviz's DOT text, which must be UTF-8 and name a node
// for every frame, whatever the frames' names and messages hold.
#include <string>

#include "app/commands/story_map.h"
#include "checked_game.h"
#include "platform/text/cp1251.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto [story, report] = fuzz::CheckRandomGame("story_map", data, size);
  const std::string dot = app::StoryMapDot(story, report);
  fuzz::Expect(platform::IsValidUtf8(dot), "the map is UTF-8");
  fuzz::Expect(dot.starts_with("digraph") && dot.ends_with("}\n"), "the map is one graph");
  for (size_t i = 0; i < story.frames.size(); ++i) {
    fuzz::Expect(dot.find("\n  f" + std::to_string(i) + " [") != std::string::npos, "every frame has its node");
  }
  return 0;
}
