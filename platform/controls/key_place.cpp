/*
 * Maps an SDL key press to a virtual key code: a switch settles named keys such as Escape and the
 * arrows, and the rest fall to range checks for letters, digits and F1 to F12, with 0 for a place
 * neither step knows.
 */
#include "platform/controls/key_place.h"

#include "platform/controls/control.h"

namespace platform {
namespace {

int LetterOrDigit(SDL_Scancode place) {
  // SDL numbers these scancodes in a row, so the distance from A carries over to the result:
  // SDL_SCANCODE_C is 2 past A and gives 'C'.
  if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return 'A' + (place - SDL_SCANCODE_A);
  // The digits' row, and the keypad's, run 1 to 9 and then 0.
  if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return '1' + (place - SDL_SCANCODE_1);
  if (place >= SDL_SCANCODE_KP_1 && place <= SDL_SCANCODE_KP_9) return '1' + (place - SDL_SCANCODE_KP_1);
  // SDL puts 0 after 9, so the subtraction above would give '1' + 9, which is ':'.
  if (place == SDL_SCANCODE_0 || place == SDL_SCANCODE_KP_0) return '0';
  if (place >= SDL_SCANCODE_F1 && place <= SDL_SCANCODE_F12) return kKeyF1 + (place - SDL_SCANCODE_F1);
  return 0;
}

}  // namespace

int KeyOfPlace(const SDL_Keysym& key) {
  // Shift and the lock keys are not tested, so keypad 7 gives '7' even with Num Lock off.
  if ((key.mod & (KMOD_CTRL | KMOD_ALT)) != 0) return 0;
  switch (key.scancode) {
    case SDL_SCANCODE_ESCAPE:
      return kKeyEscape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return kKeyReturn;
    case SDL_SCANCODE_SPACE:
      return kKeySpace;
    case SDL_SCANCODE_BACKSPACE:
      return kKeyBack;
    case SDL_SCANCODE_TAB:
      return kKeyTab;
    case SDL_SCANCODE_UP:
      return kKeyUp;
    case SDL_SCANCODE_LEFT:
      return kKeyLeft;
    case SDL_SCANCODE_RIGHT:
      return kKeyRight;
    case SDL_SCANCODE_INSERT:
      return kKeyInsert;
    case SDL_SCANCODE_DELETE:
      return kKeyDelete;
    case SDL_SCANCODE_DOWN:
      return kKeyDown;
    case SDL_SCANCODE_HOME:
      return kKeyHome;
    case SDL_SCANCODE_END:
      return kKeyEnd;
    case SDL_SCANCODE_PAGEUP:
      return kKeyPageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return kKeyPageDown;
    default:
      return LetterOrDigit(key.scancode);
  }
}

}  // namespace platform
