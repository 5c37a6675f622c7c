// The faces kept between runs (~/.cache/kadry/faces) as any bytes, half the
// time after the heading and settings that let a reading go on to the
// entries. Whatever is taken from the file must be what it holds: kept
// again and read back, the same faces come out.
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_input.h"
#include "platform/fonts/face_cache.h"
#include "scratch_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> settings = platform::FontconfigSettings();
  static const fuzz::ScratchFile scratch("faces");
  static const fuzz::ScratchFile scratchAgain("faces-again");
  const std::filesystem::path& file = scratch.Path();
  const std::filesystem::path& again = scratchAgain.Path();
  fuzz::FuzzInput input(data, size);
  std::string bytes;
  if (input.Byte() % 2 == 1) {
    bytes = "kadry found faces 2\n";
    for (const std::string& line : settings) bytes += line + "\n";
  }
  bytes += input.Rest();
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  const platform::FoundFaces faces = platform::LoadFoundFaces(file, settings);
  if (!faces.empty()) {
    fuzz::Expect(platform::SaveFoundFaces(again, faces, {}), "faces read can be kept again");
    fuzz::Expect(platform::LoadFoundFaces(again, settings) == faces, "faces kept again read back the same");
  }
  return 0;
}
