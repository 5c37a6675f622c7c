/*
 * Writes small archives for tests through libarchive. One writer handle is set up, opened on the
 * file, given each entry in turn and closed; any step that does not fully succeed throws, and the
 * handle is freed on every way out.
 */
#include "archive_writer.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/text/utf8_locale.h"

namespace testing_support {
namespace {

struct WriteDeleter {
  void operator()(archive* writing) const { archive_write_free(writing); }
};
struct EntryDeleter {
  void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

[[noreturn]] void Fail(archive* writing) {
  // libarchive may have no message, and a std::runtime_error must not be built from a null
  // pointer.
  const char* why = archive_error_string(writing);
  throw std::runtime_error(why ? why : "libarchive's writer failed");
}

void Check(int result, archive* writing) {
  // Warnings fail as well: libarchive reports them with a code other than ARCHIVE_OK.
  if (result != ARCHIVE_OK) Fail(writing);
}

void WriteEntry(archive* writing, const ArchiveEntry& entry) {
  const std::unique_ptr<archive_entry, EntryDeleter> header(archive_entry_new());
  archive_entry_set_pathname(header.get(), entry.name.c_str());
  archive_entry_set_filetype(header.get(), entry.kind == ArchiveEntry::Folder ? AE_IFDIR
                                           : entry.kind == ArchiveEntry::Link ? AE_IFLNK
                                                                              : AE_IFREG);
  if (entry.kind == ArchiveEntry::Link) archive_entry_set_symlink(header.get(), entry.data.c_str());
  archive_entry_set_perm(header.get(), 0644);
  // The size goes into the header, so it must be set before the header is written. A link's data
  // is its target and not content, so links and folders have size 0.
  archive_entry_set_size(header.get(),
                         entry.kind == ArchiveEntry::File ? static_cast<la_int64_t>(entry.data.size()) : 0);
  Check(archive_write_header(writing, header.get()), writing);
  // A short write counts as a failure, as does a negative error code. An empty file passes, with 0
  // bytes written of 0.
  if (entry.kind == ArchiveEntry::File &&
      archive_write_data(writing, entry.data.data(), entry.data.size()) != static_cast<la_ssize_t>(entry.data.size())) {
    Fail(writing);
  }
}

}  // namespace

void WriteArchive(const std::filesystem::path& file, const char* format, const std::vector<ArchiveEntry>& entries,
                  bool utf8Names, const char* options) {
  // Names written as the thread's locale reads them: UTF-8 names under a
  // UTF-8 locale, other bytes as they are under "C".
  std::optional<platform::Utf8Locale> locale;
  // Held until the function returns, because names are converted as each header is written, not
  // when the writer is made.
  if (utf8Names) locale.emplace();
  const std::unique_ptr<archive, WriteDeleter> writing(archive_write_new());
  // The format comes first, as the options are addressed to it, and both must be set before the
  // file is opened.
  Check(archive_write_set_format_by_name(writing.get(), format), writing.get());
  if (options) Check(archive_write_set_options(writing.get(), options), writing.get());
  Check(archive_write_open_filename(writing.get(), file.c_str()), writing.get());
  for (const ArchiveEntry& entry : entries) WriteEntry(writing.get(), entry);
  // Closing writes the archive's closing records and can fail. Left to the deleter, which ignores
  // the result, such a failure would pass unnoticed.
  Check(archive_write_close(writing.get()), writing.get());
}

}  // namespace testing_support
