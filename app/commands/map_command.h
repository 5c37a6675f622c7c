#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// `kadry map GAME -o story.svg`: the story drawn as a graph, in the format
// the file's extension names (.svg, .png or .dot).
struct MapRequest {
  std::filesystem::path game{};
  std::filesystem::path output{};
};

// Checks the game, draws its map and says what it drew. Status 0 when the
// map was written, 1 when it could not be, 2 when GAME is no game folder or
// the file's extension names no format.
int RunMap(const MapRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
