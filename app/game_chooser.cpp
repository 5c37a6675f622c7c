/*
 * Asks for a folder by running zenity through the shell and reading the path it prints.
 * ChooseGameFolder first checks that the program is there, so that a missing chooser gets a
 * message, while a cancelled one quietly gives nothing.
 */
#include "app/game_chooser.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/controls/message_box.h"
#include "platform/text/cp1251.h"

namespace app {
namespace {

std::string ChooserOutput() {
  // pclose as the deleter closes the pipe and waits for the chooser on every way out; its status
  // is not used, as empty output already means no choice.
  const std::unique_ptr<FILE, int (*)(FILE*)> chooser(
      ::popen("zenity --file-selection --directory --title='Папка игры' 2>/dev/null", "r"), ::pclose);
  if (!chooser) return "";
  std::string chosen;
  char buffer[512];
  while (size_t read = std::fread(buffer, 1, sizeof buffer, chooser.get())) chosen.append(buffer, read);
  while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
  return chosen;
}

bool ChooserInstalled() { return std::system("command -v zenity >/dev/null 2>&1") == 0; }

}  // namespace

std::optional<std::filesystem::path> ChooseGameFolder() {
  if (!ChooserInstalled()) {
    platform::ShowMessage(
        platform::Win1251(u8"Здесь нет игры. Чтобы начать игру, откройте её папку: kadry ПАПКА_ИГРЫ, или запустите "
                          u8"kadry из папки игры."));
    return std::nullopt;
  }
  const std::string chosen = ChooserOutput();
  if (chosen.empty()) return std::nullopt;
  return std::filesystem::path(chosen);
}

}  // namespace app
