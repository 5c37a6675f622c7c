#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>

namespace app {

// `kadry explore GAME [--steps N] [--seed S] [--states N]`: the game played
// with no window by every way a user could go, then by a random walk.
struct ExploreRequest {
  std::filesystem::path game{};
  int64_t steps = 0;         // of the random walk after the exploration
  uint32_t seed = 1;         // of the walk's choices and of its random lists
  size_t maxStates = 10000;  // the most frame and variable states explored
};

// Plays what the request asks and reports to `out` each error the player
// would show, with the shortest way to it found, then the frames never
// reached and what the run held of memory and files. Status 0 when the
// player showed no error, 1 when it did, 2 when the game cannot be found or
// has no frame to play (why goes to `err`).
int RunExplore(const ExploreRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
