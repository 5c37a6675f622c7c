#include "platform/desktop/message_box.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/controls/form.h"
#include "platform/desktop/message_form.h"
#include "platform/text/cp1251.h"

namespace platform {
namespace {

// Always a form of our own: a native box would draw with the X server's core
// fonts (no Cyrillic on many servers), sit beneath the game's always-on-top
// windows under a window manager, and run in a child process that signals
// cannot reach.
void ShowMessageForm(const std::string& text1251) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    std::cerr << Cp1251ToUtf8(text1251) << '\n';
    return;
  }
  Form* owner = ActiveForm();
  {
    MessageForm box(text1251);
    box.ShowModal(owner);
  }
  // The window that had the keyboard (the box's owner) gets it back, as a
  // window manager would give it; when that window was hidden meanwhile
  // (the menu, as a frame it presented came on screen), the game window on
  // screen gets it.
  GiveKeyboardToAShownForm(owner);
}

MessageHandler& Handler() {
  static MessageHandler handler = ShowMessageForm;
  return handler;
}

}  // namespace

void ShowMessage(const std::string& text1251) { Handler()(text1251); }

bool MessageBoxShown() {
  return std::ranges::any_of(
      AllForms(), [](const Form* form) { return form->IsShown() && dynamic_cast<const MessageForm*>(form); });
}

// A box's own loop ends once the box is hidden, and the loops of the boxes
// it lay over end as theirs come back.
void CloseMessageBoxes() {
  for (Form* form : AllForms()) {
    if (form->IsShown() && dynamic_cast<MessageForm*>(form)) form->Hide();
  }
}

MessageHandler SetMessageHandler(MessageHandler handler) { return std::exchange(Handler(), std::move(handler)); }

}  // namespace platform
