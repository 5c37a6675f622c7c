#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_identity.h"
#include "platform/files/host_file.h"

namespace platform {

// The bytes of small files read before they are needed (the dialogue of a
// frame the user may go to next), kept by the identity of their file: the
// reader then asks the host only whether the file is still the same, and a
// file changed meanwhile is read again. Safe to use from any thread.
class KeptBytes {
 public:
  // Reads the file and keeps its bytes when it is small and settled (see
  // SettledIdentityOf), by the identity of the file as it was opened.
  void Keep(const HostFile& file);
  // The bytes kept of the file while it is the file they were read from;
  // nothing, without a question to the host, for a file not kept.
  std::optional<std::string> Take(const HostFile& file);

 private:
  struct Kept {
    std::string path;
    FileIdentity identity;
    std::string bytes;
  };
  std::mutex mutex_;
  std::vector<Kept> kept_;  // the oldest first
};

// The store that the helper working ahead fills and the session takes from.
KeptBytes& KeptFileBytes();

}  // namespace platform
