#include "app/library/thumbnails.h"

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

#include "app/helper_program.h"
#include "app/library/thumbnail_picture.h"
#include "engine/game_files.h"
#include "engine/game_words.h"
#include "platform/controls/png_file.h"
#include "platform/files/file_bytes.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_status.h"
#include "platform/pictures/picture_file.h"
#include "platform/text/short_hash.h"

namespace app {
namespace {

constexpr platform::SizeLimit kThumbnailLimit{1ull << 20, "1 MiB", "a thumbnail"};

std::string IdentityText(const platform::FileIdentity& identity) {
  std::string text;
  for (const int64_t part : {static_cast<int64_t>(identity.device), static_cast<int64_t>(identity.inode), identity.size,
                             identity.modifiedNs, identity.changedNs}) {
    text.append(std::to_string(part)).append(" ");
  }
  return text;
}

// The cache's file for a thumbnail made from `source`, as its identity is
// now; none when the file is not settled yet, and so could change unseen.
std::optional<std::filesystem::path> CacheFile(const std::filesystem::path& folder, std::string_view kind,
                                               const platform::HostFile& source) {
  const std::optional<platform::FileIdentity> identity = platform::SettledIdentityOf(source);
  if (!identity) return std::nullopt;
  std::string key(kind);
  key.append(" ").append(source.path.string()).append(" ").append(IdentityText(*identity));
  return folder / (std::string(kind) + "-" + platform::ShortHash(key) + platform::ShortHash(key + "+"));
}

platform::SharedBitmap ShrunkPicture(const platform::HostFile& file) {
  try {
    const platform::SharedBitmap picture =
        platform::DecodeJpeg(platform::ReadFileBytes(file, platform::kPictureLimit), file.name, nullptr, nullptr,
                             {kThumbnailWidth, kThumbnailHeight, true});
    return Shrunk(*picture, kThumbnailWidth, kThumbnailHeight);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

std::filesystem::path ThumbnailFolder() { return platform::UserCacheFolder() / "kadry" / "thumbnails"; }

platform::SharedBitmap Thumbnails::Of(const std::filesystem::path& gameFolder) const {
  engine::GameFiles files(gameFolder, gameFolder);
  const platform::HostFile menu = files.Find(engine::Place::GameFolder, engine::kMenuBackgroundFile);
  const platform::HostFile frames = files.Find(engine::Place::GameFolder, engine::kFrameListFile);
  const bool fromMenu = platform::StatusOf(menu.path).has_value();
  const std::optional<std::filesystem::path> cached =
      fromMenu ? CacheFile(cacheFolder_, "menu", menu) : CacheFile(cacheFolder_, "frame", frames);
  if (cached) {
    if (platform::SharedBitmap kept = Kept(*cached)) return kept;
  }
  platform::SharedBitmap made = fromMenu ? ShrunkPicture(menu) : nullptr;
  if (!made) made = RenderedFirstFrame(gameFolder);
  if (made && cached) Keep(*cached, *made);
  return made;
}

platform::SharedBitmap Thumbnails::Kept(const std::filesystem::path& file) const {
  const std::optional<std::string> bytes = platform::TryReadFileBytes({file, file.string()}, kThumbnailLimit);
  return bytes ? ThumbnailOfBytes(*bytes) : nullptr;
}

void Thumbnails::Keep(const std::filesystem::path& file, const platform::Bitmap& thumbnail) const {
  platform::ReplaceOwnFileBytes(file, ThumbnailBytes(thumbnail));
}

// The renderer runs as a program of its own: it opens windows, which only
// the main thread may, and a game that breaks it breaks no more than that.
// Its picture goes to a folder of this user's alone, where no other user
// can put a link in its place.
platform::SharedBitmap Thumbnails::RenderedFirstFrame(const std::filesystem::path& gameFolder) const {
  std::string folder = (std::filesystem::temp_directory_path() / "kadry-thumbnail-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return nullptr;
  const std::filesystem::path png = std::filesystem::path(folder) / "frame.png";
  RunHelper(program_, {"render", gameFolder.string(), "0", "-o", png.string()}, "");
  platform::SharedBitmap frame = platform::ReadPngFile(png.string());
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return frame ? Shrunk(*frame, kThumbnailWidth, kThumbnailHeight) : nullptr;
}

}  // namespace app
