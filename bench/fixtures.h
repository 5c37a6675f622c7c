#pragma once

#include <filesystem>
#include <string>

namespace bench {

// A game folder of a benchmark's own in the temporary folder, removed with
// everything in it at the end. Once its files are written, Enter makes it
// look as a game's folder does while it plays (folder times a few seconds
// old) and makes it the working directory.
class TempGame {
 public:
  explicit TempGame(const std::string& prefix);
  ~TempGame();
  TempGame(const TempGame&) = delete;
  TempGame& operator=(const TempGame&) = delete;

  void Enter() const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// The name of frame `index` of a benchmark's generated game: "f0", "f1" …
std::string FrameName(int index);

// Writes a file, making the folders on the way.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// Zips everything in `folder` into `zip`, as a player downloads a game:
// deflated, the names in UTF-8 and flagged so. Throws std::runtime_error
// with libarchive's words.
void ZipFolder(const std::filesystem::path& folder, const std::filesystem::path& zip);

// JPEG data of a photograph-like picture: smooth gradients with some fine
// detail, which costs a decoder what real backgrounds cost it. Pictures of
// different variants differ in every pixel.
std::string PhotoJpeg(int width, int height, int variant = 0);

// The same picture (variant 0) as a CMYK JPEG, which a viewer shows in the
// same colours.
std::string PhotoCmykJpeg(int width, int height);

}  // namespace bench
