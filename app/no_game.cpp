/*
 * Tells the user that no game was found, on standard error and then in a message box, whose text
 * is converted to Windows-1251 first.
 */
#include "app/no_game.h"

#include <iostream>

#include "platform/desktop/message_box.h"
#include "platform/text/cp1251.h"

namespace app {

void TellHowToOpenAGame() {
  std::cerr << "kadry: there is no game here. Name a game's folder (kadry GAME), or start kadry in a game's folder.\n";
  platform::ShowMessage(platform::Win1251(
      u8"Здесь нет игры.\n\nЧтобы начать игру, откройте её папку в файловом менеджере командой «Открыть с помощью → "
      u8"Кадры», или запустите в терминале: kadry ПАПКА_ИГРЫ"));
}

}  // namespace app
