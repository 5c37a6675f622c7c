/*
 * Opens a regular file by descriptor and wraps it in a C stream, which then owns the descriptor,
 * so the destructor's fclose closes both; reads, seeks and position go straight to that stream.
 */
#include "platform/audio/file_source.h"

#include <unistd.h>

#include "platform/files/regular_file.h"

namespace platform {

std::unique_ptr<FileSource> FileSource::Open(const std::filesystem::path& file) {
  struct stat info {};
  const int fd = OpenRegularFile(file, info);
  if (fd < 0) return nullptr;
  std::FILE* handle = ::fdopen(fd, "rb");
  if (!handle) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<FileSource>(new FileSource(handle));
}

FileSource::~FileSource() { std::fclose(file_); }

size_t FileSource::Read(void* out, size_t bytes) { return std::fread(out, 1, bytes, file_); }

bool FileSource::Seek(int64_t offset, int whence) { return fseeko(file_, offset, whence) == 0; }

int64_t FileSource::Tell() { return ftello(file_); }

}  // namespace platform
