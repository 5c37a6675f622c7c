#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/check/check_context.h"
#include "engine/game_files.h"
#include "engine/game_words.h"

namespace engine {
namespace {

// The most frames handed to a thread at a time: few enough that the threads
// finish together, many enough that taking a block costs nothing.
constexpr size_t kMostBlockFrames = 64;

// One frame checked, with what was found.
struct CheckedFrame {
  FrameUnderCheck frame;
  CheckReport report;
};

struct Work {
  const std::filesystem::path& folder;
  CheckProbes& probes;
  const CheckedLists& lists;
  const CheckProgress& progress;
  size_t blockFrames;
  std::vector<std::vector<CheckedFrame>> blocks;
  std::atomic<size_t> nextBlock = 0;
  std::atomic<size_t> checked = 0;
  std::mutex failing;
  std::exception_ptr failure;  // the first error that escaped a thread, which ends the check
};

void CheckBlock(Work& work, GameFiles& gameFiles, size_t taken) {
  const size_t frameCount = work.lists.firstLines.size();
  for (size_t frame = taken * work.blockFrames; frame < std::min(frameCount, (taken + 1) * work.blockFrames); ++frame) {
    CheckedFrame& checked = work.blocks[taken].emplace_back();
    CheckedFiles files(gameFiles, checked.report);
    CheckContext context{files, work.probes, work.lists};
    checked.frame = CheckFrame(context, work.lists.firstLines[frame]);
    if (work.progress) work.progress(++work.checked, frameCount);
  }
}

// One thread's share: blocks taken in turn until none is left. Each thread
// has its own view of the game's files (a resolver is not shared between
// threads), so that nothing but the counters is shared while it works. An
// error, memory that runs out among them, is handed to the thread that
// started the check.
void CheckBlocks(Work& work) {
  try {
    GameFiles gameFiles(work.folder, work.folder, platform::NameResolver::Freshness::Snapshot);
    for (size_t taken = work.nextBlock++; taken < work.blocks.size(); taken = work.nextBlock++) {
      CheckBlock(work, gameFiles, taken);
    }
  } catch (...) {
    const std::lock_guard lock(work.failing);
    if (!work.failure) work.failure = std::current_exception();
    work.nextBlock = work.blocks.size();
  }
}

// The findings of a frame's check that are about its line of the frame list.
std::vector<CheckFinding> OnItsLine(const CheckedFrame& checked) {
  std::vector<CheckFinding> found;
  std::ranges::copy_if(checked.report.Findings(), std::back_inserter(found), [&checked](const CheckFinding& finding) {
    return finding.File() == kFrameListFile && finding.line == checked.frame.index + 1;
  });
  return found;
}

}  // namespace

std::vector<FrameUnderCheck> CheckFrames(const std::filesystem::path& folder, CheckProbes& probes,
                                         const CheckedLists& lists, CheckReport& report,
                                         const CheckProgress& progress) {
  const size_t frameCount = lists.firstLines.size();
  const size_t cores = std::max<size_t>(std::thread::hardware_concurrency(), 1);
  Work work{folder, probes, lists, progress, std::clamp<size_t>(frameCount / (4 * cores), 1, kMostBlockFrames),
            {},     0,      0,     {},       {}};
  work.blocks.resize((frameCount + work.blockFrames - 1) / work.blockFrames);
  {
    std::vector<std::jthread> helpers;
    // A thread that cannot be had (no memory for its stack) leaves the work
    // to those that could.
    try {
      for (size_t i = 1; i < std::min(cores, work.blocks.size()); ++i) {
        helpers.emplace_back([&work] { CheckBlocks(work); });
      }
    } catch (const std::system_error&) {
      // The threads started so far take every block.
    }
    CheckBlocks(work);
  }
  if (work.failure) std::rethrow_exception(work.failure);
  std::vector<CheckedFrame> checked;
  checked.reserve(frameCount);
  for (std::vector<CheckedFrame>& block : work.blocks) std::ranges::move(block, std::back_inserter(checked));
  std::vector<std::vector<CheckFinding>> onLines(frameCount);
  for (size_t line = 0; line < lists.frames.size(); ++line) {
    const auto frame = static_cast<size_t>(lists.frameOfLine[line]);
    if (static_cast<size_t>(checked[frame].frame.index) == line) {
      onLines[frame] = OnItsLine(checked[frame]);
      report.Append(std::move(checked[frame].report));
      continue;
    }
    for (const CheckFinding& finding : onLines[frame]) report.Repeat(finding, static_cast<int>(line + 1));
  }
  std::vector<FrameUnderCheck> frames;
  frames.reserve(frameCount);
  for (CheckedFrame& each : checked) frames.push_back(std::move(each.frame));
  return frames;
}

}  // namespace engine
