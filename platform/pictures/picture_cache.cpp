#include "platform/pictures/picture_cache.h"

#include <malloc.h>

namespace platform {
namespace {

size_t BytesOf(const Bitmap& bitmap) { return bitmap.pixels.size() * sizeof(uint32_t); }

// With a cache, pictures come and go at the pace of the frames, a megabyte
// or more each, and the next is decoded while the cache still holds the
// last: freed to the system, a picture's memory would come back through a
// page fault for each of its pages, which costs as much as a good part of
// its decoding. Kept in the heap (up to this much free at its end), it is
// reused as it is; pictures larger than kLargestHeapPicture still get
// memory of their own, given back when they go.
constexpr int kKeptFreeBytes = 64 << 20;
constexpr int kLargestHeapPicture = 32 << 20;

void KeepFreedPictureMemory() {
  static const bool kept = [] {
    mallopt(M_MMAP_THRESHOLD, kLargestHeapPicture);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    return true;
  }();
  (void)kept;
}

}  // namespace

size_t PictureCache::KeyHash::operator()(const PictureKey& key) const {
  const FileIdentity& id = key.identity;
  uint64_t hash = 1469598103934665603ull;
  for (const uint64_t part : {id.device, id.inode, static_cast<uint64_t>(id.size), static_cast<uint64_t>(id.modifiedNs),
                              static_cast<uint64_t>(id.changedNs), static_cast<uint64_t>(key.shown.width),
                              static_cast<uint64_t>(key.shown.height), static_cast<uint64_t>(key.shown.stretched)}) {
    hash = (hash ^ part) * 1099511628211ull;
  }
  return static_cast<size_t>(hash);
}

void PictureCache::SetByteBound(size_t byteBound) {
  if (byteBound > 0) KeepFreedPictureMemory();
  std::lock_guard lock(mutex_);
  byteBound_ = byteBound;
  TrimTo(byteBound_);
}

size_t PictureCache::ByteBound() const {
  std::lock_guard lock(mutex_);
  return byteBound_;
}

SharedBitmap PictureCache::Find(const PictureKey& key) {
  std::lock_guard lock(mutex_);
  const auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->bitmap;
}

void PictureCache::Keep(const PictureKey& key, SharedBitmap bitmap) {
  std::lock_guard lock(mutex_);
  if (!bitmap || BytesOf(*bitmap) > byteBound_ || index_.contains(key)) return;
  TrimTo(byteBound_ - BytesOf(*bitmap));
  bytes_ += BytesOf(*bitmap);
  entries_.push_front({key, std::move(bitmap)});
  index_.emplace(key, entries_.begin());
}

size_t PictureCache::Bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

void PictureCache::Clear() {
  std::lock_guard lock(mutex_);
  TrimTo(0);
}

void PictureCache::TrimTo(size_t bound) {
  while (bytes_ > bound && !entries_.empty()) {
    bytes_ -= BytesOf(*entries_.back().bitmap);
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
}

PictureCache& Pictures() {
  static PictureCache cache;
  return cache;
}

}  // namespace platform
