#pragma once

#include <filesystem>
#include <string>

#include "platform/controls/form.h"

namespace platform {

// Paints the whole form, as its window would show it at its own size, and
// writes the pixels to a PNG file. Throws Error naming the file when it
// cannot be written.
void SaveFormPicture(Form& form, const std::filesystem::path& file);

}  // namespace platform
