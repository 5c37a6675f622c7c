#pragma once

#include <exception>
#include <vector>

#include "platform/files/host_file.h"
#include "platform/pictures/bitmap.h"

namespace platform {

// One picture of a batch: decoded, or the error its load raised.
struct LoadedPicture {
  SharedBitmap bitmap;
  std::exception_ptr error;
};

// Loads many pictures at once, two at a time where the processor has two
// cores; the results stand in the order of the files.
std::vector<LoadedPicture> LoadPictureFiles(const std::vector<HostFile>& files);

}  // namespace platform
