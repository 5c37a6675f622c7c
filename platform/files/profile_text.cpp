/*
 * Keeps a profile as its raw bytes plus an index of sections and keys that holds byte offsets into
 * them, so a write leaves the rest of the text as it was. Parse builds the index; lookups compare
 * names trimmed and in small letters, and reads cut the value out of the bytes. Writes must keep
 * offsets and bytes in step: simple ones shift the offsets in place, others parse the text again.
 * Pointers from FindSection and FindEntry do not outlast a new parse.
 */
#include "platform/files/profile_text.h"

#include "platform/files/line_end.h"
#include "platform/files/profile_integer.h"
#include "platform/text/letter_case.h"

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineEnd = "\r\n";

std::string_view TrimBlanks(std::string_view text) {
  const size_t begin = text.find_first_not_of(kBlanks);
  // Without this check, substr would throw for a text of blanks only.
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

// Takes off one pair of equal quote marks. A lone mark stays, which is why the size must be at
// least 2.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// One line of the text: [begin, contentEnd) without its line end; the next
// line starts at `next`.
struct Line {
  size_t begin;
  size_t contentEnd;
  size_t next;
};

Line LineAt(std::string_view bytes, size_t begin) {
  size_t end = FindLineEnd(bytes, begin);
  if (end == std::string_view::npos) return {begin, bytes.size(), bytes.size()};
  return {begin, end, NextLineStart(bytes, end)};
}

}  // namespace

ProfileText::ProfileText(std::string bytes) : bytes_(std::move(bytes)) { Parse(); }

// Offsets count from the start of bytes_. In "[A]\nx=1\n" the section has header 0, and its key's
// value spans 6 to 7, which puts the section's end at 8. Keys ahead of the first section header
// are skipped.
void ProfileText::Parse() {
  sections_.clear();
  sectionIndex_.clear();
  const std::string_view all(bytes_);
  for (size_t pos = 0; pos < all.size();) {
    const Line line = LineAt(all, pos);
    pos = line.next;
    const std::string_view content = all.substr(line.begin, line.contentEnd - line.begin);
    const size_t first = content.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) continue;
    if (content[first] == '[') {
      const std::string_view rest = content.substr(first + 1);
      sections_.push_back({LowerCase1251(TrimBlanks(rest.substr(0, rest.find(']')))), line.begin, line.next, {}});
      sectionIndex_.emplace(sections_.back().foldedName, sections_.size() - 1);  // the first of a name wins
      continue;
    }
    const size_t equals = content.find('=');
    if (sections_.empty() || equals == std::string_view::npos) continue;
    Section& section = sections_.back();
    section.entries.push_back(
        {LowerCase1251(TrimBlanks(content.substr(0, equals))), line.begin + equals + 1, line.contentEnd});
    // Only a key line moves the end, so blank lines and lines without "=" at the foot of a section
    // stay below a key added later.
    section.end = line.next;
  }
}

const ProfileText::Section* ProfileText::FindSection(const std::string& foldedName) const {
  const auto found = sectionIndex_.find(foldedName);
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

// Of keys that repeat within a section, the first answers, for reads and writes alike.
const ProfileText::Entry* ProfileText::FindEntry(const Section& section, std::string_view foldedKey) {
  for (const Entry& entry : section.entries) {
    if (entry.foldedKey == foldedKey) return &entry;
  }
  return nullptr;
}

std::string ProfileText::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  const Section* found = FindSection(LowerCase1251(TrimBlanks(section)));
  const Entry* entry = found ? FindEntry(*found, LowerCase1251(TrimBlanks(key))) : nullptr;
  if (!entry) return std::string(defaultValue);
  std::string_view value(bytes_.data() + entry->valueBegin, entry->valueEnd - entry->valueBegin);
  // The order matters: blanks outside the quotes go first, or the quotes would not be found, while
  // blanks inside them survive. The length limit applies to what is left.
  value = Unquote(TrimBlanks(value.substr(0, value.find('\0'))));
  return std::string(value.substr(0, kMaxValueLength));
}

void ProfileText::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const Section* found = FindSection(LowerCase1251(TrimBlanks(section)));
  const Entry* entry = found ? FindEntry(*found, LowerCase1251(TrimBlanks(key))) : nullptr;
  if (entry && value.find_first_of(kLineEnd) == std::string_view::npos) {
    ReplaceValue(*entry, value);
    return;
  }
  if (entry) {
    // A line end in the value may start new keys or sections, so the offsets cannot just be
    // shifted.
    bytes_.replace(entry->valueBegin, entry->valueEnd - entry->valueBegin, value);
    Parse();
    return;
  }
  std::string lines;
  const size_t at = found ? found->end : bytes_.size();
  // A last line without a line end must be closed first, or the new line would run on from it. For
  // "[A]\nx=1" and a new y=2, at is 7 and keyAt is 9, so the value begins at 11.
  if (at > 0 && kLineEnd.find(bytes_[at - 1]) == std::string_view::npos) lines.append("\r\n");
  if (!found) lines.append("[").append(section).append("]\r\n");
  const size_t keyAt = at + lines.size();
  lines.append(key).append("=").append(value).append("\r\n");
  if (found && ReadsAsOneKey(key, value)) {
    // FindSection gives a const pointer; its distance from the start of the vector leads back to
    // the section that can be changed.
    AppendEntry(sections_[static_cast<size_t>(found - sections_.data())], lines, keyAt + key.size() + 1, value.size(),
                LowerCase1251(TrimBlanks(key)));
    return;
  }
  bytes_.insert(at, lines);
  Parse();
}

// Whether the line "key=value" parses back as that one key: no line end in
// it, no "=" in the key and no "[" that would make it a section header.
bool ProfileText::ReadsAsOneKey(std::string_view key, std::string_view value) {
  // An "=" in the value does no harm, as Parse splits a line at its first one.
  if (key.find_first_of("\r\n=") != std::string_view::npos) return false;
  if (value.find_first_of(kLineEnd) != std::string_view::npos) return false;
  const size_t first = key.find_first_not_of(kBlanks);
  return first == std::string_view::npos || key[first] != '[';
}

// A new key at the end of its section: the text after it moves, the rest
// of the structure stands, so a save of many new keys does not parse the
// whole text for each.
void ProfileText::AppendEntry(Section& section, std::string_view lines, size_t valueBegin, size_t valueSize,
                              std::string foldedKey) {
  const size_t at = section.end;
  bytes_.insert(at, lines);
  const auto moved = [&](size_t& place) {
    // A place equal to at stays: it can be the end of the last value when that line had no line
    // end, and the new text goes in behind it. A header at the same place belongs to the next
    // section and has to move, hence the separate test below.
    if (place > at) place += lines.size();
  };
  for (Section& other : sections_) {
    if (other.header >= at) other.header += lines.size();
    moved(other.end);
    for (Entry& entry : other.entries) {
      moved(entry.valueBegin);
      moved(entry.valueEnd);
    }
  }
  section.end = at + lines.size();
  section.entries.push_back({std::move(foldedKey), valueBegin, valueBegin + valueSize});
}

// A value without line ends leaves the structure as it was: only the places
// after it move, so a save of many keys does not parse the text for each.
void ProfileText::ReplaceValue(const Entry& entry, std::string_view value) {
  // Copied before anything moves, because entry refers to an element of sections_ that the loop
  // below changes.
  const size_t begin = entry.valueBegin;
  const size_t end = entry.valueEnd;
  bytes_.replace(begin, end - begin, value);
  const auto moved = [&](size_t& place) {
    // Subtracting end first keeps the unsigned arithmetic from passing below zero when the value
    // shrinks.
    if (place >= end) place = place - end + begin + value.size();
  };
  for (Section& section : sections_) {
    moved(section.header);
    moved(section.end);
    for (Entry& other : section.entries) {
      // An empty value begins where it ends, so moved alone would push its own beginning along.
      // Writing "12" over an empty value at 6 must leave the beginning at 6 and take the end to 8.
      if (other.valueBegin > begin) moved(other.valueBegin);
      moved(other.valueEnd);
    }
  }
}

// Walks the text from its start at each call, so the cost grows with the offset.
int ProfileText::LineAtOffset(size_t offset) const {
  int line = 1;
  for (size_t pos = 0; pos < bytes_.size();) {
    const size_t next = LineAt(bytes_, pos).next;
    if (next > offset) break;
    pos = next;
    ++line;
  }
  return line;
}

// Lines count from 1, which leaves 0 to say that the key is not there.
int ProfileText::LineOfKey(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(LowerCase1251(TrimBlanks(section)));
  const Entry* entry = found ? FindEntry(*found, LowerCase1251(TrimBlanks(key))) : nullptr;
  return entry ? LineAtOffset(entry->valueBegin) : 0;
}

int ProfileText::LineOfSection(std::string_view section) const {
  const Section* found = FindSection(LowerCase1251(TrimBlanks(section)));
  return found ? LineAtOffset(found->header) : 0;
}

std::vector<std::string> ProfileText::SectionNames() const {
  std::vector<std::string> names;
  for (const Section& section : sections_) {
    // The index leads to the first section of a name, so a repeated one fails this test and each
    // name is listed once, in small letters and in the order of the text.
    if (FindSection(section.foldedName) == &section) names.push_back(section.foldedName);
  }
  return names;
}

int32_t ProfileText::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
  // The value comes trimmed and unquoted from ReadString, so n="12" reads as 12.
  return ParseProfileInteger(ReadString(section, key, "")).value_or(defaultValue);
}

}  // namespace platform
