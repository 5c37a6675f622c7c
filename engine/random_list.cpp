#include "engine/random_list.h"

#include <chrono>
#include <random>

#include "engine/file_services.h"
#include "platform/errors/error.h"

namespace engine {

int DrawFromClock(int count) {
  std::mt19937 generator(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

int32_t PickFromRandomList(const std::vector<std::string>& candidates, const std::vector<std::string>& frames,
                           int32_t current, const DrawNumber& draw) {
  if (candidates.empty()) throw platform::Error("List index out of bounds (0)");
  const std::string wanted = StripTabs(candidates[static_cast<size_t>(draw(static_cast<int>(candidates.size())))]);
  int32_t picked = current;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (StripTabs(frames[i]) == wanted) picked = static_cast<int32_t>(i);
  }
  return picked;
}

}  // namespace engine
