/*
 * Reads the archive twice through libarchive: the first pass walks the headers alone, judges the
 * entries and settles one code page for all their names; the second opens the file again and
 * writes the entries to disk. The list of raw names ties the passes together: the second takes one
 * entry per listed name, in the same order, and builds the path from the listed name, not from the
 * header it has just read. Failures leave as exceptions, which the outermost function catches to
 * clear its hidden folder before it throws them on.
 */
#include "platform/archives/archive_unpack.h"

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/errors/error.h"
#include "platform/text/archive_names.h"
#include "platform/text/cp1251.h"
#include "platform/text/utf8_locale.h"

namespace platform {
namespace {

// Closes the file as well, so a Refuse thrown in the middle of a pass leaves no handle open.
struct ReadDeleter {
  void operator()(archive* reading) const { archive_read_free(reading); }
};
// Freeing the writer closes it too, and libarchive then sets the folder attributes it has put off
// until the files inside were written.
struct WriteDeleter {
  void operator()(archive* writing) const { archive_write_free(writing); }
};
using ReadPtr = std::unique_ptr<archive, ReadDeleter>;
using WritePtr = std::unique_ptr<archive, WriteDeleter>;

constexpr size_t kReadBlock = size_t{64} << 10;

// The whole message is CP1251: the file's name is turned here, and `why1251` must be in that code
// page already. It never returns, so callers need no else.
[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why1251) {
  std::string message = "The archive \"";
  message.append(Utf8ToCp1251(file.filename().string())).append("\" cannot be played: ").append(why1251);
  throw Error(message);
}

// libarchive's own words for its last error; it may have none.
std::string ReasonOf(archive* reading) {
  const char* reason = archive_error_string(reading);
  return reason ? reason : "it cannot be read";
}

// Takes the raw bytes of a name to UTF-8 by the archive's code page, then to the CP1251 of the
// messages.
std::string Quoted(std::string_view name, NameCodePage page) {
  std::string quoted(1, '"');
  quoted.append(Utf8ToCp1251(NameToUtf8(name, page))).push_back('"');
  return quoted;
}

ReadPtr OpenArchive(const std::filesystem::path& file) {
  ReadPtr reading(archive_read_new());
  if (!reading) Refuse(file, "there is not enough memory");
  // These are the only formats tried. No outer compression filter is enabled, so a zip wrapped in
  // gzip is not looked into.
  archive_read_support_format_zip(reading.get());
  archive_read_support_format_7zip(reading.get());
  archive_read_support_format_rar(reading.get());
  archive_read_support_format_rar5(reading.get());
  if (archive_read_open_filename(reading.get(), file.c_str(), kReadBlock) != ARCHIVE_OK) {
    Refuse(file, ReasonOf(reading.get()));
  }
  return reading;
}

// The next entry; false at the end. A warning (a name libarchive could not
// turn) is no error: the name's bytes are read here.
bool NextEntry(archive* reading, archive_entry*& entry, const std::filesystem::path& file) {
  const int result = archive_read_next_header(reading, &entry);
  if (result == ARCHIVE_EOF) return false;
  if (result != ARCHIVE_OK && result != ARCHIVE_WARN) Refuse(file, ReasonOf(reading));
  return true;
}

// Windows' packers may separate folders with backslashes.
std::vector<std::string_view> Components(std::string_view name) {
  std::vector<std::string_view> components;
  size_t start = 0;
  // The loop runs one past the end so that the last component is pushed as well: "a\b/c" gives
  // "a", "b", "c", and "a/" gives "a" and an empty one. The views point into `name` and live no
  // longer than it does.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/' || name[i] == '\\') {
      components.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  return components;
}

// A colon in second place counts as a drive, so "C:\x" and "C:x" are both absolute here.
bool IsAbsolute(std::string_view name) {
  return name.starts_with('/') || name.starts_with('\\') || (name.size() >= 2 && name[1] == ':');
}

// Whole components are compared: "a\..\b" steps up, while "a..b" and "..." do not.
bool StepsUp(std::string_view name) {
  for (const std::string_view component : Components(name)) {
    if (component == "..") return true;
  }
  return false;
}

// What the first pass learns of an entry from its header.
struct Listed {
  std::string name;  // as the archive holds it
  bool fileOrFolder = false;
  // 0 when the header gives no size; CopyData then counts the real bytes.
  uint64_t size = 0;
};

// The names of an archive's entries as it holds them, and their code page.
struct ArchiveNames {
  std::vector<std::string> names;
  NameCodePage page = NameCodePage::Utf8;
};

// The first pass reads the headers alone: what the archive holds is judged,
// and the code page of its names told, before a byte is written.
ArchiveNames CheckedNames(const std::filesystem::path& file, const ArchiveLimits& limits) {
  const ReadPtr reading = OpenArchive(file);
  std::vector<Listed> listed;
  archive_entry* entry = nullptr;
  while (NextEntry(reading.get(), entry, file)) {
    // Tested before the entry is added: with a limit of 100000 it is the 100001st that is refused.
    if (listed.size() >= limits.entries) {
      Refuse(file, "it holds more than " + std::to_string(limits.entries) + " entries");
    }
    const char* name = archive_entry_pathname(entry);
    if (!name || !*name) Refuse(file, "an entry has no name");
    const auto type = archive_entry_filetype(entry);
    // Asked apart from the type, since a hard link may carry the type of a regular file.
    const bool link = archive_entry_hardlink(entry) || archive_entry_symlink(entry);
    const la_int64_t size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    listed.push_back(
        {name, !link && (type == AE_IFREG || type == AE_IFDIR), static_cast<uint64_t>(std::max<la_int64_t>(size, 0))});
  }
  // The names are judged in a second loop because a refusal quotes the name, and the code page for
  // that is told from all the names together.
  std::vector<std::string> names;
  names.reserve(listed.size());
  for (const Listed& entry : listed) names.push_back(entry.name);
  const NameCodePage page = CodePageOfNames(names);
  uint64_t bytes = 0;
  for (const Listed& entry : listed) {
    if (!entry.fileOrFolder) Refuse(file, Quoted(entry.name, page) + " is a link or no file");
    if (IsAbsolute(entry.name) || StepsUp(entry.name)) {
      Refuse(file, Quoted(entry.name, page) + " lies outside the archive's folder");
    }
    // Checked after each addition, so the sum is within the limit before the next one, and with
    // the default 8 GiB a size below 2^63 cannot make it wrap.
    bytes += entry.size;
    if (bytes > limits.bytes) Refuse(file, "it unpacks to more than " + std::to_string(limits.bytes >> 20) + " MiB");
  }
  return {std::move(names), page};
}

// Copies the data of the entry just read, within the limits: the bytes
// of the archive its data took are those libarchive read meanwhile.
void CopyData(archive* reading, archive* disk, const std::string& quoted, const std::filesystem::path& file,
              const ArchiveLimits& limits, uint64_t& total) {
  const la_int64_t packedBefore = archive_filter_bytes(reading, -1);
  uint64_t written = 0;
  const void* block = nullptr;
  size_t size = 0;
  la_int64_t offset = 0;
  for (;;) {
    const int result = archive_read_data_block(reading, &block, &size, &offset);
    if (result == ARCHIVE_EOF) return;
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN) Refuse(file, ReasonOf(reading));
    // Both counts grow before the block is written, so a block that passes a limit never reaches
    // the disk. `total` runs on across entries and holds what really came out, whatever the
    // headers said.
    written += size;
    total += size;
    const auto packed = static_cast<uint64_t>(archive_filter_bytes(reading, -1) - packedBefore);
    // With the default limits, data that took 10,000 bytes of the archive may unpack to 1000 *
    // 10,000 + 1,048,576 = 11,048,576 bytes. Where libarchive had read the bytes already, `packed`
    // may be 0 and the slack alone counts.
    if (written > limits.ratio * packed + limits.slack) {
      Refuse(file, quoted + " unpacks to more than " + std::to_string(limits.ratio) + " times its packed size");
    }
    if (total > limits.bytes) Refuse(file, "it unpacks to more than " + std::to_string(limits.bytes >> 20) + " MiB");
    if (archive_write_data_block(disk, block, size, offset) != ARCHIVE_OK) Refuse(file, ReasonOf(disk));
  }
}

void Extract(const std::filesystem::path& file, const std::filesystem::path& into, const ArchiveNames& archived,
             const ArchiveLimits& limits) {
  const NameCodePage page = archived.page;
  const ReadPtr reading = OpenArchive(file);
  const WritePtr disk(archive_write_disk_new());
  // A name that comes twice does not replace the first file. The option against absolute paths is
  // left out, as the joined path below may itself be absolute.
  archive_write_disk_set_options(
      disk.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_NO_OVERWRITE);
  uint64_t total = 0;
  archive_entry* entry = nullptr;
  for (const std::string& name : archived.names) {
    if (!NextEntry(reading.get(), entry, file)) Refuse(file, "it changed while it was unpacked");
    std::string utf8 = NameToUtf8(name, page);
    // Done after the turn to UTF-8, where no longer character contains the byte of a backslash.
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    const bool folder = archive_entry_filetype(entry) == AE_IFDIR;
    // The name must be relative, as CheckedNames saw to: joining an absolute path would drop
    // `into` altogether.
    archive_entry_set_pathname(entry, (into / utf8).c_str());
    // The archive's own permissions are dropped: a folder packed without write or search rights
    // would block the files that go into it.
    archive_entry_set_perm(entry, folder ? 0755 : 0644);
    if (archive_write_header(disk.get(), entry) != ARCHIVE_OK) Refuse(file, ReasonOf(disk.get()));
    if (!folder) CopyData(reading.get(), disk.get(), Quoted(name, page), file, limits, total);
    if (archive_write_finish_entry(disk.get()) != ARCHIVE_OK) Refuse(file, ReasonOf(disk.get()));
  }
}

}  // namespace

void UnpackArchive(const std::filesystem::path& archive, const std::filesystem::path& target,
                   const ArchiveLimits& limits) {
  // Names flagged as UTF-8 come out as they are, names in no flagged set as
  // their bytes (which archive_names.h then reads), and both are written
  // as given.
  const Utf8Locale utf8;
  std::error_code error;
  if (std::filesystem::exists(target, error)) Refuse(archive, "its folder is there already");
  // A target "Game" unpacked by process 42 goes through ".Game.unpacking-42". The same parent lets
  // the final rename stay within one file system, and the process number keeps two running
  // programs apart.
  std::string hidden = ".";
  hidden.append(target.filename().string()).append(".unpacking-").append(std::to_string(::getpid()));
  const std::filesystem::path into = target.parent_path() / hidden;
  std::filesystem::create_directories(into.parent_path(), error);
  // Clears what an earlier process with the same number may have left.
  std::filesystem::remove_all(into, error);
  try {
    const ArchiveNames archived = CheckedNames(archive, limits);
    std::filesystem::create_directory(into);
    Extract(archive, into, archived, limits);
    std::filesystem::rename(into, target);
  } catch (...) {
    // The error code keeps a failed clean-up from replacing the exception that is on its way out.
    std::filesystem::remove_all(into, error);
    throw;
  }
}

}  // namespace platform
