#include "platform/files/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/errors/error.h"
#include "platform/files/regular_file.h"
#include "platform/files/replacement_files.h"
#include "platform/files/unique_fd.h"
#include "platform/text/cp1251.h"

namespace platform {
namespace {

[[noreturn]] void ThrowCannotOpen(const HostFile& file, int errorNumber, SizeLimit limit) {
  throw Error("Cannot open file \"" + file.name + "\". " + OpenFailureReason(errorNumber, limit));
}

[[noreturn]] void ThrowCannotWrite(const HostFile& file) { throw Error("Unable to write to " + file.name); }

// A file that exists but may not be written keeps its content, as on the
// games' platform, even though its folder would allow the rename; a file
// without any write permission counts as read-only for the superuser too.
// A link is the place's own and is replaced, whatever it leads to.
bool MayReplace(const std::filesystem::path& path, struct stat& existing, bool& exists) {
  exists = ::lstat(path.c_str(), &existing) == 0;
  if (!exists || S_ISLNK(existing.st_mode)) return true;
  return S_ISREG(existing.st_mode) && (existing.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// A new file beside the target, created with the usual permissions (the
// process's umask applies), under a name no other writer holds.
int CreateTemporary(const std::filesystem::path& target, std::string& name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = ReplacementName(target, ::getpid(), ++counter);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncFolder(const std::filesystem::path& folder) {
  UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The host answers without a file being made: it refuses on a read-only
// medium (EROFS) and without the permissions, as creating one would.
bool FolderTakesNewFiles(const std::filesystem::path& folder) {
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
}

std::string SystemReason(int errorNumber) { return Utf8ToCp1251(std::strerror(errorNumber)); }

namespace {

// The file's bytes into `bytes`; 0, or the error number of what failed:
// EFBIG for a file larger than the limit.
int ReadInto(const HostFile& file, SizeLimit limit, std::string& bytes, struct stat& info,
             Links links = Links::Followed) {
  if (file.absent) return ENOENT;
  UniqueFd fd(OpenRegularFile(file.path, info, links));
  if (fd.get() < 0) return errno;
  const uint64_t size = static_cast<uint64_t>(std::max<off_t>(info.st_size, 0));
  if (size > limit.bytes) return EFBIG;
  // One byte more than the size asked for: a short read then tells the end
  // of the file without another call, and a file that grew is read on, up
  // to one byte past the limit, which tells that it is too large.
  const size_t most = static_cast<size_t>(limit.bytes) + 1;
  bytes.assign(static_cast<size_t>(size) + 1, '\0');
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (have == most) return EFBIG;
      bytes.resize(std::min(bytes.size() * 2, most));
    }
    const ssize_t got = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;
    have += static_cast<size_t>(got);
    if (have >= size && have < bytes.size()) break;
  }
  if (have > limit.bytes) return EFBIG;
  bytes.resize(have);
  return 0;
}

}  // namespace

std::string OpenFailureReason(int errorNumber, SizeLimit limit) {
  switch (errorNumber) {
    case EINVAL:
    case EISDIR:
      return "Not a regular file";
    case ELOOP:
      return "A link that leads to itself";
    case EFBIG:
      return std::string("Larger than ") + limit.size + ", the most the player reads of " + limit.kind;
    default:
      return SystemReason(errorNumber);
  }
}

std::string ReadFileBytes(const HostFile& file, SizeLimit limit) {
  std::string bytes;
  struct stat info {};
  if (const int error = ReadInto(file, limit, bytes, info); error != 0) ThrowCannotOpen(file, error, limit);
  return bytes;
}

std::optional<std::string> TryReadFileBytes(const HostFile& file, SizeLimit limit) {
  struct stat info {};
  return TryReadFileBytes(file, limit, info);
}

std::optional<std::string> TryReadFileBytes(const HostFile& file, SizeLimit limit, struct stat& info) {
  std::string bytes;
  if (ReadInto(file, limit, bytes, info) != 0) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadPresentFileBytes(const HostFile& file, SizeLimit limit, Links links) {
  std::string bytes;
  struct stat info {};
  const int error = ReadInto(file, limit, bytes, info, links);
  if (error == EFBIG) ThrowCannotOpen(file, error, limit);
  if (error != 0) return std::nullopt;
  return bytes;
}

namespace {

// Writes a new file beside `target` and renames it over the target, with the
// mode given (none: the usual one). False when any step fails; the target
// then stays as it was and the new file is gone.
bool WriteAndRename(const std::filesystem::path& target, std::string_view bytes, std::optional<mode_t> mode) {
  RemoveInterruptedReplacements(target);
  std::string temporary;
  UniqueFd fd(CreateTemporary(target, temporary));
  if (fd.get() < 0) return false;
  const bool written = (!mode || ::fchmod(fd.get(), *mode) == 0) && WriteAll(fd.get(), bytes) &&
                       ::fsync(fd.get()) == 0 && ::close(fd.release()) == 0 &&
                       ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!written) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(target.parent_path());
  return true;
}

}  // namespace

void ReplaceFileBytes(const HostFile& file, std::string_view bytes) {
  struct stat existing {};
  bool exists = false;
  if (!MayReplace(file.path, existing, exists)) ThrowCannotWrite(file);
  const bool keepMode = exists && S_ISREG(existing.st_mode);
  if (!WriteAndRename(file.path, bytes, keepMode ? std::optional<mode_t>(existing.st_mode & 07777) : std::nullopt)) {
    ThrowCannotWrite(file);
  }
}

bool ReplaceOwnFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) return false;
  return WriteAndRename(path, bytes, std::nullopt);
}

}  // namespace platform
