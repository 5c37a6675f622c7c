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
void LoadNext(const std::vector<HostFile>& files, std::vector<LoadedPicture>& loaded, std::atomic<size_t>& next,
              DecodeBudget& budget) {
  for (size_t i = next++; i < files.size(); i = next++) {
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
  std::atomic<size_t> next{0};
  if (files.size() < kFewestForTwoThreads || std::thread::hardware_concurrency() < 2) {
    LoadNext(files, loaded, next, budget);
    return loaded;
  }
  std::thread helper(LoadNext, std::cref(files), std::ref(loaded), std::ref(next), std::ref(budget));
  LoadNext(files, loaded, next, budget);
  helper.join();
  return loaded;
}

}  // namespace platform
