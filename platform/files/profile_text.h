#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// The content of a profile file: "[section]" headers and "key=value" lines in
// 8-bit text. Section and key names match without regard to letter case; of
// two sections, or two keys in a section, of the same name the first wins;
// lines that are neither a header nor hold "=" are kept but mean nothing.
class ProfileText {
 public:
  static constexpr size_t kMaxValueLength = 2047;

  explicit ProfileText(std::string bytes = {});

  // The value as the caller sees it: without blanks around it, without a
  // pair of matching quotation marks, ending at a NUL byte, and cut at
  // kMaxValueLength characters. The default when the section or key is missing.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

  // Replaces the value of an existing key, or adds the key to its section, or
  // adds the section at the end; every other byte stays as it was.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  const std::string& bytes() const { return bytes_; }

 private:
  struct Entry {
    std::string foldedKey;
    size_t valueBegin;
    size_t valueEnd;
  };
  struct Section {
    std::string foldedName;
    size_t end;  // where a new key of the section goes: after its last entry or its header
    std::vector<Entry> entries;
  };

  void Parse();
  void ReplaceValue(const Entry& entry, std::string_view value);
  const Section* FindSection(const std::string& foldedName) const;
  static const Entry* FindEntry(const Section& section, std::string_view foldedKey);

  std::string bytes_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> sectionIndex_;  // by folded name
};

}  // namespace platform
