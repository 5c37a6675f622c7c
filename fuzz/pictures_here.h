#pragma once

#include <exception>
#include <vector>

#include "platform/files/host_file.h"
#include "platform/pictures/picture_file.h"

namespace fuzz {

// Decodes pictures one after another on this thread, through the reader the
// windows' batch uses: a helper thread for each frame's batch would cost
// more than the frame.
inline std::vector<std::exception_ptr> DecodeHere(const std::vector<platform::HostFile>& files) {
  std::vector<std::exception_ptr> errors;
  for (const platform::HostFile& file : files) {
    try {
      platform::LoadPictureFile(file);
      errors.emplace_back();
    } catch (...) {
      errors.push_back(std::current_exception());
    }
  }
  return errors;
}

}  // namespace fuzz
