#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/controls/form.h"
#include "platform/raster/painter.h"
#include "platform/raster/sdl_ptrs.h"

namespace platform {

// Paints the whole form, as its window would show it at its own size, and
// writes the pixels to a PNG file. Throws Error naming the file when it
// cannot be written.
void SaveFormPicture(Form& form, const std::filesystem::path& file);

// Takes small JPEG pictures of one form again and again (a save's picture
// of its frame, which the save must not wait for): the drawings of its
// captions are kept from one picture to the next, as its window keeps them.
class FormCamera {
 public:
  explicit FormCamera(Form& form) : form_(form) {}
  // The form painted whole and shrunk smoothly to `width` x `height`.
  // Throws Error when it cannot be made.
  std::string Jpeg(int width, int height);

 private:
  Form& form_;
  SdlSurfacePtr surface_;
  std::unique_ptr<Painter> painter_;
  SdlSurfacePtr small_;
};

}  // namespace platform
