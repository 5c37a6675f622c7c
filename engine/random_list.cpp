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
  const int32_t named =
      FrameNamedBy(candidates[static_cast<size_t>(draw(static_cast<int>(candidates.size())))], frames);
  return named >= 0 ? named : current;
}

int32_t FrameNamedBy(std::string_view line, const std::vector<std::string>& frames) {
  const std::string wanted = StripTabs(line);
  for (size_t i = frames.size(); i-- > 0;) {
    if (StripTabs(frames[i]) == wanted) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace engine
