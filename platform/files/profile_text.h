#pragma once

#include <cstddef>
#include <cstdint>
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
  // The caller's default unless the value reads as a whole number.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;

  // Replaces the value of an existing key, or adds the key to its section, or
  // adds the section at the end; every other byte stays as it was.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  const std::string& bytes() const { return bytes_; }

  // Where a reader of the file would look to see what the game reads: the
  // line (from 1) of the key that ReadString finds, or of the section's
  // header; 0 when there is none.
  int LineOfKey(std::string_view section, std::string_view key) const;
  int LineOfSection(std::string_view section) const;
  // The sections in the order of the file, each name once (its first
  // header), in small letters.
  std::vector<std::string> SectionNames() const;

 private:
  struct Entry {
    std::string foldedKey;
    size_t valueBegin;
    size_t valueEnd;
  };
  struct Section {
    std::string foldedName;
    size_t header;  // where its header line begins
    size_t end;     // where a new key of the section goes: after its last entry or its header
    std::vector<Entry> entries;
  };

  void Parse();
  int LineAtOffset(size_t offset) const;
  void ReplaceValue(const Entry& entry, std::string_view value);
  static bool ReadsAsOneKey(std::string_view key, std::string_view value);
  void AppendEntry(Section& section, std::string_view lines, size_t valueBegin, size_t valueSize,
                   std::string foldedKey);
  const Section* FindSection(const std::string& foldedName) const;
  static const Entry* FindEntry(const Section& section, std::string_view foldedKey);

  std::string bytes_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> sectionIndex_;  // by folded name
};

}  // namespace platform
