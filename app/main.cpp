// Until the game's windows exist, the player reads the game the way its
// start-up will, tells what it found, and shows the menu's background with a
// line about the game in a window of its own.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "engine/debug_mode.h"
#include "engine/file_services.h"
#include "engine/game_files.h"
#include "engine/game_names.h"
#include "engine/program_file.h"
#include "engine/settings.h"
#include "platform/controls/event_loop.h"
#include "platform/controls/form.h"
#include "platform/controls/image_view.h"
#include "platform/controls/label.h"
#include "platform/controls/message_box.h"
#include "platform/errors/error.h"
#include "platform/files/text_list.h"
#include "platform/text/cp1251.h"

namespace {

using platform::Cp1251ToUtf8;
using platform::Win1251;

std::vector<std::string> ReadFrames(engine::GameFiles& files) {
  const platform::HostFile frameList = files.Find(engine::Place::GameFolder, engine::kFrameListFile);
  if (engine::FileSizeOf(frameList) < 1) {
    std::cout << Cp1251ToUtf8(
                     Win1251(u8"Проигрыватель не может нати файл со списком кадров, попробуйте создать его вручную!"))
              << "\n";
    return {};
  }
  return platform::ReadTextList(frameList);
}

void Report(const engine::GameFiles& files, bool debug, const std::vector<std::string>& frames,
            const engine::Settings& settings) {
  std::cout << "Game folder: " << files.GameFolder().native() << "\n"
            << "Debug mode: " << (debug ? "on" : "off") << "\n"
            << "Frames (" << frames.size() << "):\n";
  for (size_t i = 0; i < frames.size(); ++i) std::cout << "  " << i << ": " << Cp1251ToUtf8(frames[i]) << "\n";
  std::cout << "Score caption: " << Cp1251ToUtf8(settings.scoreCaption) << "\n"
            << "Score colour: " << settings.scoreColour << "\n"
            << "Score shown in the menu: " << (settings.showMenuScore ? "yes" : "no") << "\n"
            << "Score shown while playing: " << (settings.showPlayerScore ? "yes" : "no") << "\n"
            << "Background colour: " << settings.backgroundColour << "\n";
}

void ShowPreview(engine::GameFiles& files, size_t frameCount, const engine::Settings& settings) {
  platform::Form form(Win1251(u8"Проигрыватель"));
  form.SetBounds(0, 0, 800, 600);
  form.SetColour(0);
  auto& view = form.Add<platform::ImageView>();
  view.SetBounds(0, 0, 800, 600);
  view.SetBackgroundColour(settings.backgroundColour);
  auto& label = view.Add<platform::Label>();
  label.SetFont({.face = "MS Sans Serif", .height = -16, .bold = true, .colour = settings.scoreColour});
  label.SetCaption(Win1251(u8"Кадров в игре: ") + std::to_string(frameCount) + Win1251(u8". Esc — выход."));
  label.SetLeft(24);
  label.SetTop(32);
  const auto close = [&form](platform::Control&, int key, bool) {
    if (key == platform::kKeyEscape) form.Close();
  };
  form.OnKeyDown = view.OnKeyDown = close;
  form.Show();
  const platform::HostFile background = files.Find(engine::Place::WorkingDir, Win1251(u8"меню\\фон.jpg"));
  try {
    if (engine::FileSizeOf(background) > 0) view.LoadPictureFile(background);
  } catch (const platform::Error& error) {
    platform::ShowMessage(error.what());
  }
  platform::RunEventLoop([&form] { return !form.IsShown(); });
}

}  // namespace

int main(int argc, char** argv) {
  const char* searchPath = std::getenv("PATH");
  const auto program = engine::ProgramFileAsStarted(argc > 0 ? argv[0] : "kadry", std::filesystem::current_path(),
                                                    searchPath ? searchPath : "");
  engine::GameFiles files(program.parent_path());
  try {
    const auto frames = ReadFrames(files);
    const auto settings = engine::ReadSettings(files);
    Report(files, engine::IsDebugProgramName(engine::ProgramName1251(program)), frames, settings);
    if (!platform::StartVideo()) {
      std::cerr << "The player needs a graphical display, and none was found (" << SDL_GetError() << ").\n"
                << "To try it without one, run it under Xvfb: tests/support/with_display.sh make run\n";
      return 1;
    }
    ShowPreview(files, frames.size(), settings);
  } catch (const platform::Error& error) {
    std::cerr << Cp1251ToUtf8(error.what()) << "\n";
    return 1;
  }
  return 0;
}
