#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files/folder_entries.h"

// How a game's name is matched to the host's files, as Windows matches it:
// the walk of its components, and the entry of a folder that each chooses.
// The resolver's caches (name_resolver.h) keep what this decides.
namespace platform {

// The name, walked as the resolver walks it (".." a step up), leads out of
// the folder it is looked up in: "Кадры\..\..\Маяк" does, "Кадры\..\Маяк"
// does not.
bool LeadsOutOf(std::string_view name);
// The components of a game's name as the resolver walks them: split at
// backslashes and slashes, "." and empty ones left out, ".." taking a step
// back (kept at the front when nothing is left to step back over), trailing
// blanks and dots cut off.
std::vector<std::string> GameNameComponents(std::string_view name);
// A last component that the walk takes as it is.
bool IsPlainComponent(std::string_view component);

// One entry of a folder, by the names a game may call it.
struct ListedEntry {
  std::string hostName;
  std::string name1251;
  std::string folded;  // name1251 in small letters
  EntryKind kind = EntryKind::Unknown;
  bool utf8 = false;  // the host name is UTF-8, not raw 1251
};

struct EntryMatch {
  const ListedEntry* entry = nullptr;
  bool exact = false;  // the names are equal, letter case included
};

// A folder's entries as they were listed, and the one a component of a
// name chooses: the entry whose 1251 name equals it, else one that equals
// it without regard to case. Of two that do alike, one named in UTF-8 wins
// over one named in raw 1251, then the smaller host name, so the choice
// never depends on the order in which the folder lists them. Most folders of
// a game hold a handful of files, which a look through the list finds sooner
// than a hash; a large folder is indexed by name.
class ListedEntries {
 public:
  ListedEntries() = default;
  explicit ListedEntries(std::vector<ListedEntry> entries);
  // The index points into the entries, whose place a move keeps.
  ListedEntries(ListedEntries&&) = default;
  ListedEntries& operator=(ListedEntries&&) = default;
  ListedEntries(const ListedEntries&) = delete;
  ListedEntries& operator=(const ListedEntries&) = delete;

  const std::vector<ListedEntry>& All() const { return entries_; }
  EntryMatch Find(std::string_view component) const;

 private:
  std::vector<ListedEntry> entries_;
  std::unordered_map<std::string_view, const ListedEntry*> exact_;   // by 1251 name, large folders only
  std::unordered_map<std::string_view, const ListedEntry*> folded_;  // by folded name, large folders only
};

}  // namespace platform
