// The display choice kept between runs (~/.config/kadry/display.ini) as any
// bytes: what is taken from it is a choice the player can show, and kept
// again it reads back the same.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/display_memory.h"
#include "fuzz_input.h"
#include "platform/desktop/stage.h"
#include "scratch_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::ScratchFile scratch("display");
  const std::filesystem::path& file = scratch.Path();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const platform::DisplayChoice choice = app::RecallDisplay(file);
  fuzz::Expect(choice.scale >= platform::kSmallestScale && choice.scale <= platform::kLargestScale,
               "the scale is one the player shows");
  fuzz::Expect(app::RememberDisplay(file, choice), "the choice can be kept again");
  const platform::DisplayChoice recalled = app::RecallDisplay(file);
  fuzz::Expect(recalled.fullScreen == choice.fullScreen && recalled.scale == choice.scale,
               "the choice kept reads back the same");
  return 0;
}
