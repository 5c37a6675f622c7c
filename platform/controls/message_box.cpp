#include "platform/controls/message_box.h"

#include <SDL.h>

#include "platform/controls/event_loop.h"
#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "platform/controls/painter.h"
#include "platform/controls/panel.h"
#include "platform/text/cp1251.h"

namespace platform {
namespace {

const std::string kTitle = Win1251(u8"Проигрыватель");

// SDL's own message box on X11 draws with the server's core fonts and fails
// where none are installed; then a form of our own, drawn with our fonts,
// shows the message so that it is never lost.
void ShowOwnMessageForm(const std::string& text1251) {
  Form form(kTitle);
  Label& text = form.Add<Label>();
  text.SetCaption(text1251);
  text.SetLeft(16);
  text.SetTop(16);
  Panel& ok = form.Add<Panel>();
  Label& okCaption = ok.Add<Label>();
  okCaption.SetCaption("OK");
  const int width = std::max(200, text.Width() + 32);
  ok.SetBounds((width - 75) / 2, text.Top() + text.Height() + 16, 75, 23);
  okCaption.SetBounds((75 - okCaption.Width()) / 2, (23 - okCaption.Height()) / 2, okCaption.Width(),
                      okCaption.Height());
  form.SetColour(-16777201);
  ok.SetColour(-16777196);
  form.SetBounds(0, 0, width, ok.Top() + 23 + 16);
  bool closed = false;
  ok.OnClick = okCaption.OnClick = [&closed](Control&) { closed = true; };
  form.OnKeyDown = [&closed](Control&, int key, bool) { closed = key == kKeyReturn || key == kKeyEscape; };
  form.Show();
  if (SDL_Window* window = form.Window()) SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  RunEventLoop([&closed, &form] { return closed || !form.IsShown(); }, &form);
}

// The window that had the keyboard gets it back when the box closes, as a
// window manager would do; without one, nothing else would.
void GiveFocusBack(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0) return;
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
}

void ShowSystemMessage(const std::string& text1251) {
  const std::string text = Cp1251ToUtf8(text1251);
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Log("%s", text.c_str());
    return;
  }
  // The box gets no parent window: with one, SDL's box on X11 once failed
  // with an X error that ended the program.
  SDL_Window* focused = SDL_GetKeyboardFocus();
  const Uint32 focusedId = focused ? SDL_GetWindowID(focused) : 0;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, Cp1251ToUtf8(kTitle).c_str(), text.c_str(), nullptr) != 0) {
    ShowOwnMessageForm(text1251);
  }
  if (focusedId != 0) GiveFocusBack(focusedId);
}

MessageHandler& Handler() {
  static MessageHandler handler = ShowSystemMessage;
  return handler;
}

}  // namespace

void ShowMessage(const std::string& text1251) { Handler()(text1251); }

MessageHandler SetMessageHandler(MessageHandler handler) { return std::exchange(Handler(), std::move(handler)); }

}  // namespace platform
