#pragma once

#include <filesystem>

#include "engine/check_probes.h"
#include "engine/check_report.h"
#include "engine/story_graph.h"

namespace engine {

// Reads every file of the game in `folder` that the player can reach, by
// the player's own readers, and reports what would fail or play otherwise
// than its author probably meant: the frame list, every frame's folder,
// dialogue, pictures, sounds, targets, random lists, variables and scene
// objects, the menu's sounds, and the frames that nothing reaches. When
// `story` is given, the frames and the ways between them are put there.
CheckReport CheckGame(const std::filesystem::path& folder, CheckProbes& probes, StoryGraph* story = nullptr);

}  // namespace engine
