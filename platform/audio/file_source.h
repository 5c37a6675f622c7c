#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/audio/byte_source.h"

namespace platform {

// The bytes of a file on disk.
class FileSource : public ByteSource {
 public:
  // Null when the file cannot be opened for reading or is not a regular
  // file (a folder, a FIFO, a device).
  static std::unique_ptr<FileSource> Open(const std::filesystem::path& file);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  size_t Read(void* out, size_t bytes) override;
  bool Seek(int64_t offset, int whence) override;
  int64_t Tell() override;

 private:
  explicit FileSource(std::FILE* file) : file_(file) {}

  std::FILE* file_;
};

}  // namespace platform
