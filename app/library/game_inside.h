#pragma once

#include <filesystem>
#include <optional>

namespace app {

// The game in an unpacked archive, as a folder relative to `root`: empty
// when the root holds the frame list itself, else the shallowest folder
// that does, at most three folders down (a game packed in its folder, in a
// folder of the author's), the first by name of those as deep. Nothing
// when no folder does.
std::optional<std::filesystem::path> GameInside(const std::filesystem::path& root);

}  // namespace app
