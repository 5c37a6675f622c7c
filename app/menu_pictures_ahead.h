#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

namespace app {

// Decoding the menu's pictures of the game in `gameFolder` (the working
// directory) into the picture cache, for a thread of its own while the
// display opens (see platform::StartVideo): the menu then finds them ready.
// Opens the cache to `pictureCacheBytes`, which is more than 0. Nothing of
// it shows: a picture that fails here fails again, with its message, when
// the menu loads it.
std::function<void()> MenuPicturesDecoding(const std::filesystem::path& gameFolder, size_t pictureCacheBytes);

}  // namespace app
