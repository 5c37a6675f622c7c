#pragma once

#include <filesystem>
#include <string>

namespace bench {

// A new empty folder in the temporary folder, named after `prefix`.
std::filesystem::path MakeTempFolder(const std::string& prefix);

// Writes a file, making the folders on the way.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Sets the modification time of `root` and every folder in it a few seconds
// into the past, as a game's folders are while it plays, so that the name
// resolver trusts its listings of them.
void AgeFolders(const std::filesystem::path& root);

// JPEG data of a photograph-like picture: smooth gradients with some fine
// detail, which costs a decoder what real backgrounds cost it.
std::string PhotoJpeg(int width, int height);

}  // namespace bench
