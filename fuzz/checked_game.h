#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/commands/player_probes.h"
#include "engine/check/check_report.h"
#include "engine/check/game_check.h"
#include "engine/check/story_graph.h"
#include "random_game.h"

namespace fuzz {

// The check of a random game (the frame target's kind) and the story it
// found, with the probes `kadry check` uses.
struct CheckedGame {
  engine::StoryGraph story;
  engine::CheckReport report;
};

inline CheckedGame CheckRandomGame(const std::string& kind, const uint8_t* data, size_t size) {
  static ScratchGame game(kind);
  static app::PlayerProbes probes;
  FuzzInput input(data, size);
  WriteRandomGame(game, input);
  CheckedGame checked;
  checked.report = engine::CheckGame(game.Root(), probes, &checked.story);
  return checked;
}

}  // namespace fuzz
