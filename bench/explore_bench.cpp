// What a long `kadry explore --steps 100000` holds on the demo: the walk
// keeps no more than its way since the last New game, so its memory at the
// end stands where it stood after the first 1,000 steps, and every file it
// opened is closed again.
#include <cstdio>
#include <exception>
#include <vector>

#include "app/process_usage.h"
#include "engine/story_explorer.h"
#include "platform/pictures/picture_batch.h"

namespace {

constexpr int64_t kEarlySteps = 1000;
constexpr int64_t kSteps = 100000;
constexpr double kMostGrowth = 1.05;

std::vector<std::exception_ptr> Decode(const std::vector<platform::HostFile>& files) {
  std::vector<std::exception_ptr> errors;
  for (platform::LoadedPicture& loaded : platform::LoadPictureFiles(files)) errors.push_back(loaded.error);
  return errors;
}

void ReportRatio(const char* what, double measured, double baseline) {
  const double value = baseline > 0 ? measured / baseline : 0;
  std::printf("RATIO %-60s %6.2fx  (at most %.2fx) %s\n", what, value, kMostGrowth,
              value > 0 && value <= kMostGrowth ? "ok" : "OVER");
}

}  // namespace

int main() {
  const app::ProcessUsage before = app::MeasureProcess();
  app::ProcessUsage early;
  app::ProcessUsage late;
  {
    engine::StoryExplorer explorer(KADRY_DEMO_DIR, Decode);
    if (!explorer.Start()) {
      std::printf("the demo did not start\n");
      return 1;
    }
    explorer.ExploreAll(10000);
    explorer.StartWalk(1);
    explorer.Walk(kEarlySteps);
    early = app::MeasureProcess();
    explorer.Walk(kSteps - kEarlySteps);
    late = app::MeasureProcess();
    std::printf("walked %lld steps, from New game %lld times, %zu errors\n", static_cast<long long>(kSteps),
                static_cast<long long>(explorer.WalkNewGames()), explorer.Errors().size());
  }
  const app::ProcessUsage after = app::MeasureProcess();
  ReportRatio("heap in use after 100,000 walk steps / after 1,000", static_cast<double>(late.heapBytes),
              static_cast<double>(early.heapBytes));
  ReportRatio("resident memory after 100,000 walk steps / after 1,000", static_cast<double>(late.residentBytes),
              static_cast<double>(early.residentBytes));
  std::printf("FILES %-60s %6d / %d  (must be equal) %s\n", "open files after the explorer / before it",
              after.openFiles, before.openFiles, after.openFiles == before.openFiles ? "ok" : "OVER");
  return 0;
}
