#include "engine/check/checked_files.h"

#include <algorithm>
#include <cstdint>

#include "engine/file_services.h"
#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/files/line_end.h"
#include "platform/files/text_list.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"
#include "platform/text/message_cut.h"

namespace engine {
namespace {

constexpr int64_t kSizeUnknown = -1;

// The name of a host entry as the resolver compares it: UTF-8 when it is
// valid UTF-8, else the 1251 bytes themselves.
std::string HostName1251(const std::filesystem::path& path) {
  return platform::HostNameTo1251(path.filename().string());
}

std::string_view LastComponent(std::string_view name) {
  const size_t separator = name.find_last_of("\\/");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

// A folder of more names than this is not searched for a near miss: a
// frame list of 100,000 frames, each missing, would compare every name with
// every other.
constexpr size_t kMostNamesCompared = 4096;

std::string WithoutDigits(std::string_view name) {
  std::string same(name);
  std::ranges::replace_if(
      same, [](char c) { return c >= '0' && c <= '9'; }, '0');
  return same;
}

// Where the text's first byte outside ASCII lies, when the text is valid
// UTF-8 (a byte-order mark, Russian letters): 1251 text with a letter in it
// is almost never valid UTF-8, and is seen not to be at its first letters.
std::optional<size_t> FirstUtf8Letter(std::string_view bytes) {
  const auto beyondAscii = std::ranges::find_if(bytes, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (beyondAscii == bytes.end() || !platform::IsValidUtf8(bytes)) return std::nullopt;
  return static_cast<size_t>(beyondAscii - bytes.begin());
}

}  // namespace

std::string TooLarge(platform::SizeLimit limit) {
  return std::string("is larger than ") + limit.size + ", the most the player reads of " + limit.kind;
}

std::string TooLong() {
  return std::string("holds more than ") + platform::kListLinesText + " lines, the most the player reads of a list";
}

int LineOfByte(std::string_view bytes, size_t offset) {
  int line = 1;
  for (size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (platform::EndsLine(bytes, i)) ++line;
  }
  return line;
}

CheckedFiles::CheckedFiles(GameFiles& files, CheckReport& report) : files_(files), report_(report) {}

CheckedFiles::Entry& CheckedFiles::Look(std::string_view name) {
  const auto [it, added] = entries_.try_emplace(std::string(name));
  if (!added) return it->second;
  Entry& entry = it->second;
  GameFiles::Found found = files_.FindInGame(name);
  entry.file = std::move(found.file);
  // The folder's listing tells what most entries are; their size is asked
  // for only when it is needed.
  if (found.kind == platform::EntryKind::File || found.kind == platform::EntryKind::Folder) {
    const bool folder = found.kind == platform::EntryKind::Folder;
    entry.status = platform::FileStatus{kSizeUnknown, folder, 0, !folder};
  } else if (!entry.file.absent) {
    entry.status = platform::StatusOf(entry.file.path);
  }
  if (entry.status) {
    entry.presence = entry.status->folder ? Presence::Folder : entry.status->regular ? Presence::File : Presence::Other;
  } else if (!entry.file.absent && platform::LeadsToItself(entry.file.path)) {
    entry.presence = Presence::LinkLoop;
  }
  if (!lookedUp_.insert(platform::LowerCase1251(name)).second || !entry.status) return entry;
  const std::string onDisk = HostName1251(entry.file.path);
  const std::string_view asked = LastComponent(name);
  if (onDisk != asked && platform::SameText1251(onDisk, asked)) {
    report_.Add(name, 0, CheckLevel::Note,
                "is " + platform::QuotedForMessage(onDisk) +
                    " on disk: it matches only without regard to letter case, "
                    "which a case-sensitive copy of the game may not do");
  }
  return entry;
}

platform::HostFile CheckedFiles::Find(std::string_view name) { return Look(name).file; }

CheckedFiles::Presence CheckedFiles::PresenceOf(std::string_view name) { return Look(name).presence; }

bool CheckedFiles::Exists(std::string_view name) {
  const Entry& entry = Look(name);
  return entry.status && !entry.status->folder;
}

bool CheckedFiles::IsFolder(std::string_view name) {
  const Entry& entry = Look(name);
  return entry.status && entry.status->folder;
}

std::string CheckedFiles::Absence(std::string_view name) {
  switch (PresenceOf(name)) {
    case Presence::Folder:
      return "is a folder, not a regular file";
    case Presence::Other:
      return "is not a regular file (a FIFO, a device or a socket)";
    case Presence::LinkLoop:
      return "is a link that leads to itself";
    case Presence::Missing:
    case Presence::File:
      break;
  }
  return "is missing";
}

int64_t CheckedFiles::SizeOf(std::string_view name) {
  Entry& entry = Look(name);
  if (!entry.status) return -1;
  if (entry.status->size == kSizeUnknown) entry.status = platform::StatusOf(entry.file.path);
  if (!entry.status) return -1;
  return entry.status->folder ? 0 : entry.status->size;
}

bool CheckedFiles::WasLookedUp(std::string_view name) const {
  return lookedUp_.contains(platform::LowerCase1251(name));
}

std::optional<platform::NearName> CheckedFiles::NearMiss(std::string_view name,
                                                         const std::function<bool(const std::string&)>& readAsItself) {
  const size_t separator = name.find_last_of('\\');
  const std::string folder(separator == std::string_view::npos ? std::string_view() : name.substr(0, separator));
  const std::string_view leaf = LastComponent(name);
  std::vector<std::string> names = files_.NamesIn(folder);
  if (names.size() > kMostNamesCompared) return std::nullopt;
  const std::string prefix = folder.empty() ? folder : folder + "\\";
  std::erase_if(names, [&](const std::string& each) {
    return WasLookedUp(prefix + each) || readAsItself(each) ||
           platform::SameText1251(WithoutDigits(each), WithoutDigits(leaf));
  });
  std::optional<platform::NearName> near = platform::NearestName(names, leaf, 2);
  if (near) Find(prefix + near->name);
  return near;
}

// What is not a regular file, or is larger than a text may be, is told of
// before it is opened, in the checker's words rather than in the error the
// player would show.
std::optional<std::string> CheckedFiles::ReadText(std::string_view name, std::string_view consequence) {
  const Presence presence = PresenceOf(name);
  if (presence == Presence::Missing) return std::nullopt;
  const bool tooLarge = presence == Presence::File && SizeOf(name) > static_cast<int64_t>(platform::kTextLimit.bytes);
  if (presence != Presence::File || tooLarge) {
    std::string fault = tooLarge ? TooLarge(platform::kTextLimit) : Absence(name);
    report_.Add(name, 0, CheckLevel::Error, fault.append(": ").append(consequence));
    return std::nullopt;
  }
  std::string bytes;
  try {
    bytes = platform::ReadFileBytes(Find(name), platform::kTextLimit);
  } catch (const platform::Error& error) {
    report_.Add(name, 0, CheckLevel::Error, error.what());
    return std::nullopt;
  }
  CheckCodePage(name, bytes);
  CheckLineEnds(name, bytes);
  return bytes;
}

std::optional<std::vector<std::string>> CheckedFiles::ReadList(std::string_view name, std::string_view consequence) {
  const std::optional<std::string> bytes = ReadText(name, consequence);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines = platform::SplitTextList(*bytes);
  if (lines.size() <= platform::kListLines) return lines;
  report_.Add(name, static_cast<int>(platform::kListLines + 1), CheckLevel::Error,
              TooLong().append(": ").append(consequence));
  return std::nullopt;
}

// A text saved in UTF-8 is one error; the rest of the check reads it as its
// author meant it, so that what follows from the code page alone (every name
// in it missing) is not told again and again.
void CheckedFiles::CheckCodePage(std::string_view name, std::string& bytes) {
  const std::optional<size_t> letter = FirstUtf8Letter(bytes);
  if (!letter) return;
  report_.Add(name, LineOfByte(bytes, *letter), CheckLevel::Error,
              "is in UTF-8, not in Windows-1251: the player shows its Russian letters as other letters and finds "
              "no name written in them; save it as Windows-1251");
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
  bytes = platform::Utf8ToCp1251(bytes);
}

void CheckedFiles::CheckLineEnds(std::string_view name, std::string_view bytes) {
  const size_t lone = platform::FirstLoneLineEnd(bytes);
  if (lone == std::string_view::npos) return;
  report_.Add(name, LineOfByte(bytes, lone), CheckLevel::Note,
              "has line ends other than CR LF: the player reads them, the game's Windows tools may not");
}

}  // namespace engine
