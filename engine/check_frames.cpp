#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/check_context.h"
#include "engine/game_files.h"

namespace engine {
namespace {

// Frames are handed to the threads this many at a time: few enough that the
// threads finish together, many enough that taking a block costs nothing.
constexpr int kBlockFrames = 64;

struct Block {
  CheckReport report;
  std::vector<FrameUnderCheck> frames;
  std::exception_ptr failure;
};

// One thread's share: blocks taken in turn until none is left. Each thread
// has its own view of the game's files (a resolver is not shared between
// threads), so that nothing but the block counter is shared while it works.
void CheckBlocks(const std::filesystem::path& folder, CheckProbes& probes, const CheckedLists& lists,
                 std::vector<Block>& blocks, std::atomic<size_t>& next) {
  GameFiles gameFiles(folder, folder, platform::NameResolver::Freshness::Snapshot);
  const int frameCount = static_cast<int>(lists.frames.size());
  for (size_t taken = next++; taken < blocks.size(); taken = next++) {
    Block& block = blocks[taken];
    CheckedFiles files(gameFiles, block.report);
    CheckContext context{files, probes, lists};
    const int first = static_cast<int>(taken) * kBlockFrames;
    try {
      for (int frame = first; frame < std::min(frameCount, first + kBlockFrames); ++frame) {
        block.frames.push_back(CheckFrame(context, frame));
        files.Forget();
      }
    } catch (...) {
      block.failure = std::current_exception();
    }
  }
}

}  // namespace

std::vector<FrameUnderCheck> CheckFrames(const std::filesystem::path& folder, CheckProbes& probes,
                                         const CheckedLists& lists, CheckReport& report) {
  std::vector<Block> blocks((lists.frames.size() + kBlockFrames - 1) / kBlockFrames);
  std::atomic<size_t> next = 0;
  const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::max<size_t>(blocks.size(), 1));
  {
    std::vector<std::jthread> helpers;
    for (size_t i = 1; i < threads; ++i) {
      helpers.emplace_back([&] { CheckBlocks(folder, probes, lists, blocks, next); });
    }
    CheckBlocks(folder, probes, lists, blocks, next);
  }
  std::vector<FrameUnderCheck> frames;
  frames.reserve(lists.frames.size());
  for (Block& block : blocks) {
    if (block.failure) std::rethrow_exception(block.failure);
    report.Append(std::move(block.report));
    std::ranges::move(block.frames, std::back_inserter(frames));
  }
  return frames;
}

}  // namespace engine
