#pragma once

#include <filesystem>
#include <string>

#include "platform/controls/form.h"

namespace platform {

// Paints the whole form, as its window would show it at its own size, and
// writes the pixels to a PNG file. Throws Error naming the file when it
// cannot be written.
void SaveFormPicture(Form& form, const std::filesystem::path& file);

// The same picture as PNG bytes, shrunk to `width` x `height` when they are
// given (a save's picture), smoothly. Throws Error when it cannot be made.
std::string FormPicturePng(Form& form, int width = 0, int height = 0);

}  // namespace platform
