#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Where the bytes of a sound come from. Decoders read only through it, so a
// sound can come from a file or from bytes that arrive slowly.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Reads up to `bytes` bytes into `out`, waiting for them as long as it
  // takes; fewer only at the end of the data.
  virtual size_t Read(void* out, size_t bytes) = 0;
  // As fseek; false when the position cannot be set.
  virtual bool Seek(int64_t offset, int whence) = 0;
  virtual int64_t Tell() = 0;
};

}  // namespace platform
