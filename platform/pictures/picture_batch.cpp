#include "platform/pictures/picture_batch.h"

#include <thread>

#include "platform/pictures/picture_file.h"

namespace platform {
namespace {

// Starting a thread costs about as much as decoding a small picture.
constexpr size_t kFewestForTwoThreads = 4;

void LoadEvery(const std::vector<HostFile>& files, std::vector<LoadedPicture>& loaded, size_t first, size_t step,
               DecodeBudget& budget) {
  for (size_t i = first; i < files.size(); i += step) {
    try {
      loaded[i].bitmap = LoadPictureFile(files[i], &budget);
    } catch (...) {
      loaded[i].error = std::current_exception();
    }
  }
}

}  // namespace

std::vector<LoadedPicture> LoadPictureFiles(const std::vector<HostFile>& files, size_t memoryBudget) {
  DecodeBudget budget(memoryBudget);
  return LoadPictureFiles(files, budget);
}

std::vector<LoadedPicture> LoadPictureFiles(const std::vector<HostFile>& files, DecodeBudget& budget) {
  std::vector<LoadedPicture> loaded(files.size());
  if (files.size() < kFewestForTwoThreads || std::thread::hardware_concurrency() < 2) {
    LoadEvery(files, loaded, 0, 1, budget);
    return loaded;
  }
  std::thread helper(LoadEvery, std::cref(files), std::ref(loaded), 1, 2, std::ref(budget));
  LoadEvery(files, loaded, 0, 2, budget);
  helper.join();
  return loaded;
}

}  // namespace platform
