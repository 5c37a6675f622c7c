// `kadry explore` over a random game (the frame target's kind): every way
// from New game within small limits, then a short random walk. An error the
// player shows is fine; a crash, a hang or a leak is not, and every frame
// the explorer tells of, on a way or never reached, is a line of the list.
#include <cstdint>
#include <vector>

#include "engine/explore/story_explorer.h"
#include "fuzz_input.h"
#include "pictures_here.h"
#include "random_game.h"

namespace {

bool IsLine(int32_t line, size_t lines) { return line >= 0 && static_cast<size_t>(line) < lines; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ScratchGame game("explore");
  fuzz::FuzzInput input(data, size);
  fuzz::WriteRandomGame(game, input);
  engine::StoryExplorer explorer(game.Root(), fuzz::DecodeHere);
  if (!explorer.Start()) return 0;
  const engine::ExploreSummary summary = explorer.ExploreAll({.states = 64, .perFrame = 4});
  fuzz::Expect(summary.states <= 64 && summary.states <= summary.seen, "the states stay within the cap");
  explorer.StartWalk(input.Byte());
  explorer.Walk(input.Byte() % 64);
  const size_t lines = explorer.FrameNames().size();
  for (const engine::FoundError& error : explorer.Errors()) {
    fuzz::Expect(error.frame == -1 || IsLine(error.frame, lines), "an error is at a frame of the list");
    for (const engine::PathStep& step : error.path) {
      fuzz::Expect(step.event.kind == engine::EventKind::NewGame || IsLine(step.frame, lines),
                   "each press is at a frame of the list");
    }
  }
  for (const int32_t line : explorer.UnreachedFrames())
    fuzz::Expect(IsLine(line, lines), "a frame never reached is a line");
  return 0;
}
