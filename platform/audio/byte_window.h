#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/byte_source.h"

namespace platform {

// A stretch of another source's bytes as a source of its own: the MPEG data
// chunk of a WAV file, which the MPEG decoder reads as a file of its own.
class ByteWindow : public ByteSource {
 public:
  // `length` bytes from `start`; INT64_MAX for as far as the source goes.
  ByteWindow(std::unique_ptr<ByteSource> source, int64_t start, int64_t length)
      : source_(std::move(source)), start_(start), length_(length) {}

  size_t Read(void* out, size_t bytes) override;
  bool Seek(int64_t offset, int whence) override;
  int64_t Tell() override { return source_->Tell() - start_; }

 private:
  std::unique_ptr<ByteSource> source_;
  int64_t start_;
  int64_t length_;
};

}  // namespace platform
