// The profile reader over any bytes: every section and key reads as text
// and as a number, and a key written reads back as it was written.
#include <algorithm>

#include "fuzz_input.h"
#include "platform/files/profile_text.h"

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n' || c == '\0'; }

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

  for (const std::string& name : ini.SectionNames()) {
    fuzz::Expect(ini.LineOfSection(name) > 0, "a section listed has a header line");
    ini.ReadString(name, key, "");
    ini.ReadInteger(name, key, 0);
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
