#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// Closes `fd` and answers -1 with `error` in errno, which close() may not
// change.
int Refuse(int fd, int error) {
  ::close(fd);
  errno = error;
  return -1;
}

}  // namespace

int OpenRegularFile(const std::filesystem::path& path, struct stat& info, Links links) {
  const int fd =
      ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::NotFollowed ? O_NOFOLLOW : 0));
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0) return Refuse(fd, errno);
  if (S_ISDIR(info.st_mode)) return Refuse(fd, EISDIR);
  if (!S_ISREG(info.st_mode)) return Refuse(fd, EINVAL);
  // O_NONBLOCK changes nothing in the reads of a regular file (open(2)), so
  // it stays: clearing it would cost two more calls for every file.
  return fd;
}

}  // namespace platform
