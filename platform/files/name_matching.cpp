#include "platform/files/name_matching.h"

#include <utility>

#include "platform/text/letter_case.h"

namespace platform {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Folders with more entries than this are indexed by name.
constexpr size_t kIndexedFrom = 24;

// Of two entries with the same 1251 name, one named in UTF-8 wins over one
// named in raw 1251, then the smaller name, so the choice never depends on the
// order in which the folder lists them.
template <typename Entry>
bool Preferred(const Entry& candidate, const Entry* held) {
  return !held || (candidate.utf8 && !held->utf8) ||
         (candidate.utf8 == held->utf8 && candidate.hostName < held->hostName);
}

template <typename Entry, typename Index>
void Offer(Index& index, std::string_view key, const Entry& entry) {
  const auto [it, added] = index.try_emplace(key, &entry);
  if (!added && Preferred(entry, it->second)) it->second = &entry;
}

// The entry a name chooses, looking through the whole list.
template <typename Entry>
const Entry* Choose(const std::vector<Entry>& entries, std::string_view key, std::string Entry::*name) {
  const Entry* chosen = nullptr;
  for (const Entry& entry : entries) {
    if (entry.*name == key && Preferred(entry, chosen)) chosen = &entry;
  }
  return chosen;
}

}  // namespace

// As Windows walks them.
std::vector<std::string> GameNameComponents(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  std::vector<std::string> components;
  size_t pos = 0;
  while (pos <= name.size()) {
    size_t end = pos;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    std::string_view component = name.substr(pos, end - pos);
    pos = end + 1;
    if (component == ".") continue;
    if (component == "..") {
      if (!components.empty() && components.back() != "..") {
        components.pop_back();
      } else {
        components.emplace_back("..");
      }
      continue;
    }
    while (!component.empty() && (component.back() == ' ' || component.back() == '.')) component.remove_suffix(1);
    if (!component.empty()) components.emplace_back(component);
  }
  return components;
}

// A step up that nothing before it undoes stays at the front of the walk.
bool LeadsOutOf(std::string_view name) {
  const std::vector<std::string> components = GameNameComponents(name);
  return !components.empty() && components.front() == "..";
}

bool IsPlainComponent(std::string_view component) {
  return !component.empty() && component != "." && component != ".." && component.back() != ' ' &&
         component.back() != '.';
}

ListedEntries::ListedEntries(std::vector<ListedEntry> entries) : entries_(std::move(entries)) {
  if (entries_.size() < kIndexedFrom) return;
  exact_.reserve(entries_.size());
  folded_.reserve(entries_.size());
  for (const ListedEntry& entry : entries_) {
    Offer(exact_, entry.name1251, entry);
    Offer(folded_, entry.folded, entry);
  }
}

EntryMatch ListedEntries::Find(std::string_view component) const {
  if (entries_.size() < kIndexedFrom) {
    if (const ListedEntry* entry = Choose(entries_, component, &ListedEntry::name1251)) return {entry, true};
    const std::string folded = LowerCase1251(component);
    if (const ListedEntry* entry = Choose(entries_, folded, &ListedEntry::folded)) return {entry, false};
    return {};
  }
  if (auto it = exact_.find(component); it != exact_.end()) return {it->second, true};
  if (auto it = folded_.find(LowerCase1251(component)); it != folded_.end()) return {it->second, false};
  return {};
}

}  // namespace platform
