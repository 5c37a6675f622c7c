// What a long `kadry explore --steps 100000` holds on the demo: the walk
// keeps no more than its way since the last New game, so its memory after
// 100,000 steps stands where it stood after the first 1,000, and every file
// it opened is closed again. And how long exploring every way of the demo
// within the default limits takes: an author waits for it, at most 10 s.
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

#include "app/process_usage.h"
#include "engine/explore/story_explorer.h"
#include "platform/pictures/picture_batch.h"

namespace {

constexpr int64_t kEarlySteps = 1000;
constexpr int64_t kSteps = 100000;
constexpr double kMostGrowth = 1.05;
constexpr double kMostExploreSeconds = 10;

// The bytes allocated by new and not yet deleted. The C library's own count
// takes the freed blocks it keeps at hand for reuse as still in use, which
// makes it wander by tens of kilobytes from one moment to the next.
std::atomic<int64_t> liveBytes{0};

void* Counted(void* block) {
  if (block == nullptr) throw std::bad_alloc();
  liveBytes += static_cast<int64_t>(malloc_usable_size(block));
  return block;
}

void Uncounted(void* block) noexcept {
  if (block != nullptr) liveBytes -= static_cast<int64_t>(malloc_usable_size(block));
  std::free(block);
}

std::vector<std::exception_ptr> Decode(const std::vector<platform::HostFile>& files) {
  std::vector<std::exception_ptr> errors;
  for (platform::LoadedPicture& loaded : platform::LoadPictureFiles(files)) errors.push_back(loaded.error);
  return errors;
}

struct Measure {
  int64_t liveBytes;
  app::ProcessUsage process;
};

// A game's own state (a diary that grows with every frame) weighs as much as
// the walk's, so both measures are taken as a new game starts, when the game
// holds least.
Measure AtNextNewGame(engine::StoryExplorer& explorer) {
  const int64_t newGames = explorer.WalkNewGames();
  while (explorer.WalkNewGames() == newGames) explorer.Walk(1);
  return {liveBytes, app::MeasureProcess()};
}

void ReportRatio(const char* what, double measured, double baseline) {
  const double value = baseline > 0 ? measured / baseline : 0;
  std::printf("RATIO %-60s %6.2fx  (at most %.2fx) %s\n", what, value, kMostGrowth,
              value > 0 && value <= kMostGrowth ? "ok" : "OVER");
}

}  // namespace

void* operator new(size_t size) { return Counted(std::malloc(size)); }
void* operator new[](size_t size) { return Counted(std::malloc(size)); }
void operator delete(void* block) noexcept { Uncounted(block); }
void operator delete[](void* block) noexcept { Uncounted(block); }
void operator delete(void* block, size_t /*size*/) noexcept { Uncounted(block); }
void operator delete[](void* block, size_t /*size*/) noexcept { Uncounted(block); }

int main() {
  const app::ProcessUsage before = app::MeasureProcess();
  Measure early{};
  Measure late{};
  double exploreSeconds = 0;
  bool exploreCapped = true;
  {
    engine::StoryExplorer explorer(KADRY_DEMO_DIR, Decode);
    if (!explorer.Start()) {
      std::printf("the demo did not start\n");
      return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const engine::ExploreSummary summary = explorer.ExploreAll({});
    exploreSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    exploreCapped = summary.capped;
    explorer.StartWalk(1);
    explorer.Walk(kEarlySteps);
    early = AtNextNewGame(explorer);
    explorer.Walk(kSteps - kEarlySteps);
    late = AtNextNewGame(explorer);
    std::printf("walked %lld steps and on to the next New game: New game %lld times, %zu errors\n",
                static_cast<long long>(kSteps), static_cast<long long>(explorer.WalkNewGames()),
                explorer.Errors().size());
  }
  const app::ProcessUsage after = app::MeasureProcess();
  std::printf("allocated and not freed: %lld bytes after 1,000 steps, %lld after 100,000; resident %s and %s\n",
              static_cast<long long>(early.liveBytes), static_cast<long long>(late.liveBytes),
              app::Mebibytes(early.process.residentBytes).c_str(), app::Mebibytes(late.process.residentBytes).c_str());
  ReportRatio("memory allocated at a New game after 100,000 steps / after 1,000", static_cast<double>(late.liveBytes),
              static_cast<double>(early.liveBytes));
  ReportRatio("resident memory at a New game after 100,000 steps / after 1,000",
              static_cast<double>(late.process.residentBytes), static_cast<double>(early.process.residentBytes));
  std::printf("TIME  %-60s %6.2f s (at most %.0f s, no cap met) %s\n", "every way of the demo within the defaults",
              exploreSeconds, kMostExploreSeconds,
              exploreSeconds <= kMostExploreSeconds && !exploreCapped ? "ok" : "OVER");
  std::printf("FILES %-60s %6d / %d  (must be equal) %s\n", "open files after the explorer / before it",
              after.openFiles, before.openFiles, after.openFiles == before.openFiles ? "ok" : "OVER");
  return 0;
}
