#include "platform/pictures/picture_batch.h"

#include <atomic>
#include <thread>

#include "platform/pictures/picture_file.h"

namespace platform {
namespace {

// Starting a thread costs about as much as decoding a small picture.
constexpr size_t kFewestForTwoThreads = 4;

// Each thread takes the next picture that no one has taken: a thread that
// the machine keeps waiting leaves its share to the other, instead of
// holding up the batch with half the pictures.
void LoadNext(const std::vector<PictureToLoad>& pictures, std::vector<LoadedPicture>& loaded, std::atomic<size_t>& next,
              DecodeBudget& budget) {
  for (size_t i = next++; i < pictures.size(); i = next++) {
    try {
      loaded[i].bitmap = LoadPictureFile(pictures[i].file, &budget, pictures[i].shown);
    } catch (...) {
      loaded[i].error = std::current_exception();
    }
  }
}

std::vector<PictureToLoad> Whole(const std::vector<HostFile>& files) {
  std::vector<PictureToLoad> pictures;
  pictures.reserve(files.size());
  for (const HostFile& file : files) pictures.push_back({file, {}});
  return pictures;
}

std::vector<LoadedPicture> LoadAll(const std::vector<PictureToLoad>& pictures, DecodeBudget& budget) {
  std::vector<LoadedPicture> loaded(pictures.size());
  std::atomic<size_t> next{0};
  if (pictures.size() < kFewestForTwoThreads || std::thread::hardware_concurrency() < 2) {
    LoadNext(pictures, loaded, next, budget);
    return loaded;
  }
  std::thread helper(LoadNext, std::cref(pictures), std::ref(loaded), std::ref(next), std::ref(budget));
  LoadNext(pictures, loaded, next, budget);
  helper.join();
  return loaded;
}

}  // namespace

std::vector<LoadedPicture> LoadPictureFiles(const std::vector<PictureToLoad>& pictures, size_t memoryBudget) {
  DecodeBudget budget(memoryBudget);
  return LoadAll(pictures, budget);
}

std::vector<LoadedPicture> LoadPictureFiles(const std::vector<HostFile>& files, size_t memoryBudget) {
  return LoadPictureFiles(Whole(files), memoryBudget);
}

std::vector<LoadedPicture> LoadPictureFiles(const std::vector<HostFile>& files, DecodeBudget& budget) {
  return LoadAll(Whole(files), budget);
}

}  // namespace platform
