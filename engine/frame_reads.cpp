/*
 * Remembers looked-up names as string keys in one set, a key for the name and one for each folder
 * above it. Note and Touches build their keys through the same KeyOf, so a changed entry is
 * matched by a single exact lookup.
 */
#include "engine/frame_reads.h"

#include "platform/files/name_resolver.h"
#include "platform/text/letter_case.h"

namespace engine {
namespace {

// The place, then each component after a slash, which no component holds.
std::string KeyOf(Place place, const std::vector<std::string>& folded, size_t count) {
  std::string key(1, place == Place::GameFolder ? 'g' : 'w');
  // {"a", "b.jpg"} in the game folder gives "g" for count 0, "g/a" for 1 and "g/a/b.jpg" for 2.
  for (size_t i = 0; i < count; ++i) (key += '/') += folded[i];
  return key;
}

}  // namespace

std::vector<std::string> FoldedComponents(std::string_view name) {
  std::vector<std::string> components = platform::GameNameComponents(name);
  if (!components.empty() && components.front() == "..") return {};
  for (std::string& component : components) component = platform::LowerCase1251(component);
  return components;
}

void FrameReads::Note(Place place, std::string_view name) {
  const std::vector<std::string> folded = FoldedComponents(name);
  if (folded.empty()) return;
  // The bound is inclusive: count 0 records the place's own folder and the last count the full
  // name.
  for (size_t count = 0; count <= folded.size(); ++count) keys_.insert(KeyOf(place, folded, count));
}

bool FrameReads::Touches(Place place, const std::vector<std::string>& folded) const {
  return keys_.contains(KeyOf(place, folded, folded.size()));
}

}  // namespace engine
