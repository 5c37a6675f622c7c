#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// `kadry render GAME FRAME -o frame.png` or `kadry render GAME --all DIR`:
// frames presented with no display and written to PNG files.
struct RenderRequest {
  std::filesystem::path game{};
  std::string frame{};                         // a frame's name, or its line from 0
  std::filesystem::path output{};              // the PNG of that frame
  std::optional<std::filesystem::path> all{};  // a folder for a PNG of every frame instead
  std::vector<std::string> variables{};        // "name=value"
  std::optional<int32_t> score{};
};

// Renders what the request names; `out` names each picture once it is
// written. Status 0 when every picture was written and the player had
// nothing to say; 1 when it would have shown a message (each goes to `err`,
// naming its frame, or none when it said it while it started) or a file
// could not be written (also an output named relative to a working
// directory that is gone); 2 when the game or the frame cannot be found, or
// the game has no frame (a frame list the player cannot read).
int RunRender(const RenderRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
