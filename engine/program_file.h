#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The program file as it was started: the name the program was called by,
// made absolute against the working directory or found along PATH. Links are
// not resolved, so a link to the player placed in a game's folder plays that
// game.
std::filesystem::path ProgramFileAsStarted(std::string_view argv0, const std::filesystem::path& workingDir,
                                           std::string_view searchPath);

// The program file's own name (after its last separator) in 1251.
std::string ProgramName1251(const std::filesystem::path& programFile);

}  // namespace engine
