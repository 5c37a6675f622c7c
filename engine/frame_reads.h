#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/game_files.h"

namespace engine {

// The names a presentation of a frame looked up, files there and files
// missing alike, and whether an entry that changed on the host is one of
// them. Names are compared as the resolver finds them: component by
// component, without regard to letter case.
class FrameReads {
 public:
  void Clear() { keys_.clear(); }
  void Note(Place place, std::string_view name);

  // The entry at these components of the folder of `place`, each 1251 in
  // small letters, is a file looked up or a folder on the way to one (the
  // folder itself when there are none).
  bool Touches(Place place, const std::vector<std::string>& folded) const;

 private:
  std::unordered_set<std::string> keys_;
};

// The components of a game's name in small letters, as Touches takes them;
// none for a name that leads out of its folder.
std::vector<std::string> FoldedComponents(std::string_view name);

}  // namespace engine
