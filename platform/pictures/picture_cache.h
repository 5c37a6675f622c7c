#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/files/host_file.h"
#include "platform/pictures/bitmap.h"

namespace platform {

// Which file a picture was decoded from, as the host tells it: another file,
// or the same file edited, has another identity.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;  // a write or a change of times sets it, whatever they are set to

  bool operator==(const FileIdentity&) const = default;
};

// The identity of a regular file; none for anything else or a file that is
// not there. A file changed so recently that another change within the same
// tick of the host's clock would keep its times has none either: it could
// change under the same identity.
std::optional<FileIdentity> SettledIdentityOf(const HostFile& file);

// Decoded pictures kept by the identity of their file, the least recently
// used going first when their bytes pass the bound. Safe to use from any
// thread.
class PictureCache {
 public:
  explicit PictureCache(size_t byteBound = 0) : byteBound_(byteBound) {}

  void SetByteBound(size_t byteBound);
  size_t ByteBound() const;
  SharedBitmap Find(const FileIdentity& identity);
  // A picture larger than the bound is not kept.
  void Keep(const FileIdentity& identity, SharedBitmap bitmap);
  size_t Bytes() const;
  void Clear();

 private:
  struct IdentityHash {
    size_t operator()(const FileIdentity& id) const;
  };
  struct Entry {
    FileIdentity identity;
    SharedBitmap bitmap;
  };
  void TrimTo(size_t bound);

  mutable std::mutex mutex_;
  size_t byteBound_;
  size_t bytes_ = 0;
  std::list<Entry> entries_;  // the most recently used first
  std::unordered_map<FileIdentity, std::list<Entry>::iterator, IdentityHash> index_;
};

// The cache that every picture file loaded goes through; its bound is 0 (it
// keeps nothing) until the player sets one.
PictureCache& Pictures();

}  // namespace platform
