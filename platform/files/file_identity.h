#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>

#include "platform/files/host_file.h"

namespace platform {

// Which file something was read from, as the host tells it: another file,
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
// The same, of what the host said of a file.
std::optional<FileIdentity> SettledIdentityOf(const struct stat& info);

}  // namespace platform
