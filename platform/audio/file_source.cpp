#include "platform/audio/file_source.h"

namespace platform {

std::unique_ptr<FileSource> FileSource::Open(const std::filesystem::path& file) {
  std::error_code error;
  // A folder opens for reading on Linux and fails only at the first read.
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  std::FILE* handle = std::fopen(file.c_str(), "rb");
  if (!handle) return nullptr;
  return std::unique_ptr<FileSource>(new FileSource(handle));
}

FileSource::~FileSource() { std::fclose(file_); }

size_t FileSource::Read(void* out, size_t bytes) { return std::fread(out, 1, bytes, file_); }

bool FileSource::Seek(int64_t offset, int whence) { return fseeko(file_, offset, whence) == 0; }

int64_t FileSource::Tell() { return ftello(file_); }

}  // namespace platform
