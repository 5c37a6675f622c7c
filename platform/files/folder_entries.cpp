/*
 * Reads a folder's entries from the kernel in batches and hands each name and kind to the callback
 * until a batch comes back empty.
 */
#include "platform/files/folder_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstring>

#include "platform/files/unique_fd.h"

namespace platform {
namespace {

// The kernel's record of one entry, as getdents64 fills the buffer.
struct KernelEntry {
  ino64_t inode;
  off64_t next;
  unsigned short length;
  unsigned char type;
  char name[1];
};

EntryKind KindOf(unsigned char type) {
  switch (type) {
    case DT_UNKNOWN:
    case DT_LNK:  // a link is what it points to
      return EntryKind::Unknown;
    case DT_REG:
      return EntryKind::File;
    case DT_DIR:
      return EntryKind::Folder;
    default:
      return EntryKind::Other;
  }
}

}  // namespace

bool ForEachFolderEntry(const std::string& path,
                        const std::function<void(std::string_view name, EntryKind kind)>& entry) {
  const UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return false;
  // Each thread reuses one buffer for all its calls, so the callback must not list another folder
  // here: that would overwrite records still being walked. The names point into it too and must be
  // copied to be kept.
  alignas(KernelEntry) thread_local std::array<char, 32768> buffer;
  while (true) {
    const long filled = ::syscall(SYS_getdents64, folder.get(), buffer.data(), buffer.size());
    // Entries of earlier batches have been handed over by then, so false can follow a partial
    // listing.
    if (filled < 0) return false;
    if (filled == 0) return true;
    for (long offset = 0; offset < filled;) {
      const auto* record = reinterpret_cast<const KernelEntry*>(buffer.data() + offset);
      const std::string_view name(record->name, std::strlen(record->name));
      if (name != "." && name != "..") entry(name, KindOf(record->type));
      // Records vary in length: one of 24 bytes at offset 0 puts the next at 24.
      offset += record->length;
    }
  }
}

}  // namespace platform
