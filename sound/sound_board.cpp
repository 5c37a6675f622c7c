/*
 * Turns the windows' stop requests into stops of the matching slots. The switches have no default,
 * so a value outside the enum falls through and stops nothing.
 */
#include "sound/sound_board.h"

namespace sound {

void SoundBoard::StopMenuSound(MenuSound kind) {
  switch (kind) {
    case MenuSound::Hover:
      slots_.Stop(Slot::MenuHover);
      break;
    case MenuSound::Music:
      slots_.Stop(Slot::MenuMusic);
      break;
    case MenuSound::Click:
      slots_.Stop(Slot::MenuClick);
      break;
  }
}

void SoundBoard::StopDialogSound(DialogSound kind) {
  switch (kind) {
    case DialogSound::Hover:
      slots_.Stop(Slot::DialogHover);
      break;
    case DialogSound::Click:
      slots_.Stop(Slot::DialogClick);
      break;
  }
}

}  // namespace sound
