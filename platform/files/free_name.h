#pragma once

#include <filesystem>
#include <string>

namespace platform {

// `folder`/`stem``extension`, or with " (2)", " (3)" ... after the stem,
// whichever names no entry yet: a file the player makes (a screenshot, a
// save slot) never takes the place of another, nor goes where a link, even
// one that leads nowhere, points. A name the host cannot tell of (a folder
// that cannot be searched) counts as free, and the writing says why it fails.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& stem,
                               const std::string& extension);

}  // namespace platform
