#pragma once

#include <exception>
#include <vector>

#include "platform/files/host_file.h"
#include "platform/pictures/bitmap.h"
#include "platform/pictures/decode_budget.h"

namespace platform {

// One picture of a batch: decoded, or the error its load raised.
struct LoadedPicture {
  SharedBitmap bitmap;
  std::exception_ptr error;
};

// The memory that the pictures of one batch (the objects of one frame) may
// take while they decode side by side. Two of the largest pictures taken
// (50 megapixels) would need 1 GB at once, and they then decode one after the
// other; a frame of ordinary pictures (800x600 takes under 5 MB) never comes
// near it.
constexpr size_t kPictureBatchMemory = size_t{512} << 20;

// A picture file of a batch and how its view shows it.
struct PictureToLoad {
  HostFile file;
  PictureShown shown;
};

// Loads many pictures at once, two at a time where the processor has two
// cores and the budget allows; the results stand in the order of the files.
// A picture for which memory runs out is one that cannot be read.
std::vector<LoadedPicture> LoadPictureFiles(const std::vector<PictureToLoad>& pictures,
                                            size_t memoryBudget = kPictureBatchMemory);
// The same, each picture whole.
std::vector<LoadedPicture> LoadPictureFiles(const std::vector<HostFile>& files,
                                            size_t memoryBudget = kPictureBatchMemory);
// The same within a budget of the caller's.
std::vector<LoadedPicture> LoadPictureFiles(const std::vector<HostFile>& files, DecodeBudget& budget);

}  // namespace platform
