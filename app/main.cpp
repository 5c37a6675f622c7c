// Until the windows exist, the player reads the game the way its start-up
// will and tells what it found.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/debug_mode.h"
#include "engine/file_services.h"
#include "engine/game_files.h"
#include "engine/game_names.h"
#include "engine/program_file.h"
#include "engine/settings.h"
#include "platform/errors/error.h"
#include "platform/files/text_list.h"
#include "platform/text/cp1251.h"

namespace {

void Report(const std::filesystem::path& program) {
  using platform::Cp1251ToUtf8;
  engine::GameFiles files(program.parent_path());
  std::cout << "Game folder: " << files.GameFolder().native() << "\n";
  std::cout << "Debug mode: " << (engine::IsDebugProgramName(engine::ProgramName1251(program)) ? "on" : "off") << "\n";

  const platform::HostFile frameList = files.Find(engine::Place::GameFolder, engine::kFrameListFile);
  if (engine::FileSizeOf(frameList) < 1) {
    std::cout << Cp1251ToUtf8(platform::Win1251(
                     u8"Проигрыватель не может нати файл со списком кадров, попробуйте создать его вручную!"))
              << "\n";
  } else {
    const auto frames = platform::ReadTextList(frameList);
    std::cout << "Frames (" << frames.size() << "):\n";
    for (size_t i = 0; i < frames.size(); ++i) std::cout << "  " << i << ": " << Cp1251ToUtf8(frames[i]) << "\n";
  }

  const engine::Settings settings = engine::ReadSettings(files);
  std::cout << "Score caption: " << Cp1251ToUtf8(settings.scoreCaption) << "\n"
            << "Score colour: " << settings.scoreColour << "\n"
            << "Score shown in the menu: " << (settings.showMenuScore ? "yes" : "no") << "\n"
            << "Score shown while playing: " << (settings.showPlayerScore ? "yes" : "no") << "\n"
            << "Background colour: " << settings.backgroundColour << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const char* searchPath = std::getenv("PATH");
  const auto program = engine::ProgramFileAsStarted(argc > 0 ? argv[0] : "kadry", std::filesystem::current_path(),
                                                    searchPath ? searchPath : "");
  try {
    Report(program);
  } catch (const platform::Error& error) {
    std::cerr << platform::Cp1251ToUtf8(error.what()) << "\n";
    return 1;
  }
  return 0;
}
