#include "engine/random_list.h"

#include <chrono>
#include <random>

#include "platform/errors/error.h"

namespace engine {

int DrawFromClock(int count) {
  std::mt19937 generator(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

int32_t PickFromRandomList(const std::vector<std::string>& candidates, const std::vector<std::string>& frames,
                           int32_t current, const DrawNumber& draw) {
  if (candidates.empty()) throw platform::Error("List index out of bounds (0)");
  const int32_t named =
      FrameNamedBy(candidates[static_cast<size_t>(draw(static_cast<int>(candidates.size())))], frames);
  return named >= 0 ? named : current;
}

namespace {

// The two names are one once their tabs are left out. No copy is made: a
// name that no line has is compared with every line of a frame list that
// may be a million lines long, at every draw.
bool SameWithoutTabs(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  for (;; ++i, ++j) {
    while (i < a.size() && a[i] == '\t') ++i;
    while (j < b.size() && b[j] == '\t') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i] != b[j]) return false;
  }
}

}  // namespace

int32_t FrameNamedBy(std::string_view line, const std::vector<std::string>& frames) {
  for (size_t i = frames.size(); i-- > 0;) {
    if (SameWithoutTabs(frames[i], line)) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace engine
