// The profile reader over any bytes: every key of every section reads as
// text and as a number, and a key written reads back as it was written.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/files/profile_text.h"

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// What stands before "=" on each line: the keys the file may hold.
std::vector<std::string> KeysOf(std::string_view bytes) {
  constexpr size_t kMostKeys = 32;
  std::vector<std::string> keys;
  while (!bytes.empty() && keys.size() < kMostKeys) {
    const size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    const std::string_view line = bytes.substr(0, end);
    if (const size_t equals = line.find('='); equals != std::string_view::npos)
      keys.emplace_back(line.substr(0, equals));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return keys;
}

// A name or value that a profile line can hold as it stands: the reader
// trims blanks, strips quotes and ends a value at a NUL.
bool Plain(std::string_view text, std::string_view forbidden) {
  if (text.empty() || text.size() > platform::ProfileText::kMaxValueLength) return false;
  if (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t') return false;
  if (text.front() == '"' || text.front() == '\'') return false;
  return std::ranges::none_of(text, [&](char c) { return IsLineBreak(c) || forbidden.find(c) != forbidden.npos; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::string section = input.Text();
  const std::string key = input.Text();
  const std::string value = input.Text();
  platform::ProfileText ini(input.Rest());

  // The first sections against the first keys, and the lines (a walk
  // through the whole text each) of the first few: more of them adds no
  // new path and makes a large input cost its size cubed.
  constexpr size_t kMostSections = 16;
  constexpr size_t kKeysWithLines = 4;
  const std::vector<std::string> keys = KeysOf(ini.bytes());
  std::vector<std::string> sections = ini.SectionNames();
  sections.resize(std::min(sections.size(), kMostSections));
  for (const std::string& name : sections) {
    fuzz::Expect(ini.LineOfSection(name) > 0, "a section listed has a header line");
    for (size_t i = 0; i < keys.size(); ++i) {
      const bool found = ini.ReadString(name, keys[i], "\n") != "\n";
      ini.ReadInteger(name, keys[i], 0);
      if (i < kKeysWithLines) fuzz::Expect((ini.LineOfKey(name, keys[i]) > 0) == found, "a key read has a line");
    }
  }
  const std::string before = ini.ReadString(section, key, "default");
  fuzz::Expect(before.size() <= platform::ProfileText::kMaxValueLength || before == "default",
               "a value is cut at its longest length");
  ini.LineOfKey(section, key);

  ini.WriteString(section, key, value);
  if (Plain(section, "[]=") && Plain(key, "=[;") && (value.empty() || Plain(value, ""))) {
    fuzz::Expect(ini.ReadString(section, key, "missing") == value, "a key written reads back as written");
    fuzz::Expect(ini.LineOfKey(section, key) > 0, "a key written has a line");
  }
  platform::ProfileText(ini.bytes()).SectionNames();
  return 0;
}
