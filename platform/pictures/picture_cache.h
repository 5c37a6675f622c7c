#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/files/file_identity.h"
#include "platform/files/host_file.h"
#include "platform/pictures/bitmap.h"

namespace platform {

// What a decoded picture is kept by: its file's identity and how much of it
// was decoded.
struct PictureKey {
  PictureKey(const FileIdentity& identity, PictureShown shown = {})  // NOLINT(google-explicit-constructor)
      : identity(identity), shown(shown) {}
  FileIdentity identity;
  PictureShown shown;
  bool operator==(const PictureKey&) const = default;
};

// Decoded pictures kept by the identity of their file and what of them is
// shown, the least recently used going first when their bytes pass the
// bound. Safe to use from any thread.
class PictureCache {
 public:
  explicit PictureCache(size_t byteBound = 0) : byteBound_(byteBound) {}

  void SetByteBound(size_t byteBound);
  size_t ByteBound() const;
  SharedBitmap Find(const PictureKey& key);
  // A picture larger than the bound is not kept.
  void Keep(const PictureKey& key, SharedBitmap bitmap);
  size_t Bytes() const;
  void Clear();

 private:
  struct KeyHash {
    size_t operator()(const PictureKey& key) const;
  };
  struct Entry {
    PictureKey key;
    SharedBitmap bitmap;
  };
  void TrimTo(size_t bound);

  mutable std::mutex mutex_;
  size_t byteBound_;
  size_t bytes_ = 0;
  std::list<Entry> entries_;  // the most recently used first
  std::unordered_map<PictureKey, std::list<Entry>::iterator, KeyHash> index_;
};

// The cache that every picture file loaded goes through; its bound is 0 (it
// keeps nothing) until the player sets one.
PictureCache& Pictures();

}  // namespace platform
