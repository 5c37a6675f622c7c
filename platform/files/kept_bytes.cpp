#include "platform/files/kept_bytes.h"

#include <algorithm>

#include "platform/files/file_bytes.h"

namespace platform {
namespace {

// A frame's dialogue is a few hundred bytes; the helper keeps those of the
// few frames the one on screen leads to.
constexpr SizeLimit kLargestKept{64 << 10, "64 KiB", "a file read ahead"};
constexpr size_t kKeptFiles = 16;

}  // namespace

void KeptBytes::Keep(const HostFile& file) {
  if (file.absent) return;
  struct stat info {};
  std::optional<std::string> bytes = TryReadFileBytes(file, kLargestKept, info);
  // A change after the file was opened changes its identity: the next Take
  // sees another file and it is read again.
  const std::optional<FileIdentity> identity = SettledIdentityOf(info);
  if (!bytes || !identity) return;
  const std::string path = file.path.native();
  std::lock_guard lock(mutex_);
  std::erase_if(kept_, [&path](const Kept& kept) { return kept.path == path; });
  if (kept_.size() >= kKeptFiles) kept_.erase(kept_.begin());
  kept_.push_back({path, *identity, std::move(*bytes)});
}

std::optional<std::string> KeptBytes::Take(const HostFile& file) {
  const std::string path = file.path.native();
  const auto find = [this, &path] {
    return std::ranges::find_if(kept_, [&path](const Kept& kept) { return kept.path == path; });
  };
  {
    std::lock_guard lock(mutex_);
    if (find() == kept_.end()) return std::nullopt;
  }
  const std::optional<FileIdentity> now = SettledIdentityOf(file);
  std::lock_guard lock(mutex_);
  const auto kept = find();
  if (kept == kept_.end()) return std::nullopt;
  if (!now || kept->identity != *now) {
    kept_.erase(kept);
    return std::nullopt;
  }
  return kept->bytes;
}

KeptBytes& KeptFileBytes() {
  static KeptBytes kept;
  return kept;
}

}  // namespace platform
