#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

#include "engine/check/check_probes.h"
#include "engine/check/check_report.h"
#include "engine/check/story_graph.h"

namespace engine {

// Told, from any of the threads that check frames, how many of the game's
// frames (each name of the frame list once) are checked so far, and of how many.
using CheckProgress = std::function<void(size_t checked, size_t total)>;

// Reads every file of the game in `folder` that the player can reach, by
// the player's own readers, and reports what would fail or play otherwise
// than its author probably meant: the frame list, every frame's folder,
// dialogue, pictures, sounds, targets, random lists, variables and scene
// objects, the menu's sounds, and the frames that nothing reaches. When
// `story` is given, the frames and the ways between them are put there;
// when `progress` is, it hears of the frames as they are checked.
CheckReport CheckGame(const std::filesystem::path& folder, CheckProbes& probes, StoryGraph* story = nullptr,
                      const CheckProgress& progress = {});

}  // namespace engine
