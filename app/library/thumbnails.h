#pragma once

#include <filesystem>

#include "platform/pictures/bitmap.h"

namespace app {

inline constexpr int kThumbnailWidth = 160;
inline constexpr int kThumbnailHeight = 120;

// "kadry/thumbnails" in the user's cache folder.
std::filesystem::path ThumbnailFolder();

// What a game looks like before it starts, for the library: its menu's
// background picture, else its first frame as `kadry render` draws it,
// shrunk to the thumbnail's size. Each is kept in the cache folder by the
// identity of the file it was made from (the picture, or the frame list),
// so that the next start finds it without decoding or rendering.
class Thumbnails {
 public:
  // `program` renders frames: the player's own file.
  Thumbnails(std::filesystem::path cacheFolder, std::filesystem::path program)
      : cacheFolder_(std::move(cacheFolder)), program_(std::move(program)) {}

  // The thumbnail of the game in `gameFolder`; null when it has neither a
  // picture to show nor a frame that renders. Safe on any thread.
  platform::SharedBitmap Of(const std::filesystem::path& gameFolder) const;

 private:
  platform::SharedBitmap Kept(const std::filesystem::path& file) const;
  void Keep(const std::filesystem::path& file, const platform::Bitmap& thumbnail) const;
  platform::SharedBitmap RenderedFirstFrame(const std::filesystem::path& gameFolder) const;

  std::filesystem::path cacheFolder_;
  std::filesystem::path program_;
};

}  // namespace app
