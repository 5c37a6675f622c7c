// `kadry check` over a random game (the frame target's kind: random
// dialogues, actions, scene objects, lists, and now and then a random frame
// list or variable list), with the probes the command uses. Every finding
// names a line that its file has, and the story's ways join frames it has.
#include "checked_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto [story, report] = fuzz::CheckRandomGame("check", data, size);
  for (const engine::CheckFinding& finding : report.Findings()) {
    fuzz::Expect(finding.line >= 0, "a finding's line is 0 (the whole file) or a line of it");
    fuzz::Expect(!finding.Message().empty(), "a finding says what it found");
  }
  for (const engine::StoryWay& way : story.ways) {
    const auto frames = static_cast<int>(story.frames.size());
    fuzz::Expect(way.from >= 0 && way.from < frames && way.to >= 0 && way.to < frames,
                 "a way joins two frames of the story");
  }
  return 0;
}
