#include "platform/controls/event_loop.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/controls/form.h"
#include "platform/controls/message_box.h"
#include "platform/controls/x11_errors.h"
#include "platform/errors/error.h"

namespace platform {
namespace {

int VirtualKeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyReturn;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_HOME:
      return kKeyHome;
    case SDLK_END:
      return kKeyEnd;
    case SDLK_PAGEUP:
      return kKeyPageUp;
    case SDLK_PAGEDOWN:
      return kKeyPageDown;
    default:
      return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : (key < 128 ? key : 0);
  }
}

MouseButton ButtonOf(uint8_t button) {
  if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
  if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
  return MouseButton::Left;
}

Form* FormOfWindow(uint32_t windowId) {
  for (Form* form : AllForms()) {
    if (form->WindowId() == windowId && windowId != 0) return form;
  }
  return nullptr;
}

void HandleWindowEvent(Form& form, const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      form.Activated();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      form.MouseLeft();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      form.MarkDirty();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      form.Close();
      break;
    default:
      break;
  }
}

void Route(Form& form, const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      form.MouseDown(event.button.x, event.button.y, ButtonOf(event.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      form.MouseUp(event.button.x, event.button.y, ButtonOf(event.button.button));
      break;
    case SDL_MOUSEMOTION:
      form.MouseMove(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEWHEEL:
      form.MouseWheel(event.wheel.y);
      break;
    case SDL_KEYDOWN:
      form.KeyDown(VirtualKeyOf(event.key.keysym.sym), (event.key.keysym.mod & KMOD_SHIFT) != 0);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(form, event.window);
      break;
    default:
      break;
  }
}

uint32_t WindowOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    case SDL_KEYDOWN:
      return event.key.windowID;
    case SDL_WINDOWEVENT:
      return event.window.windowID;
    default:
      return 0;
  }
}

}  // namespace

bool StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Without a desktop SDL may still reach the console's graphics device, where
  // a window would show to nobody: a display must be named.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return false;
  }
  // A click on a window that is not yet active activates it and acts, as on
  // the original's platform.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // The forms paint into their windows' surfaces. X11 takes a surface's
  // changed areas through shared memory; SDL would otherwise send it whole
  // through OpenGL, which without a graphics card (a virtual display, a
  // machine without one) is drawn by the processor at many times the cost.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    KeepXErrorsFromEndingTheProgram();
  }
  return true;
}

void DispatchEvent(const SDL_Event& event, Form* only) {
  Form* form = FormOfWindow(WindowOf(event));
  if (!form || (only && form != only)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED && form) form->MarkDirty();
    return;
  }
  try {
    Route(*form, event);
  } catch (const Error& error) {
    ShowMessage(error.what());
  }
}

void PaintChangedForms() {
  for (Form* form : AllForms()) {
    if (form->NeedsPaint()) form->PaintNow();
  }
}

void RunEventLoop(const std::function<bool()>& done, Form* only) {
  while (!done()) {
    PaintChangedForms();
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) return;
    do {
      if (event.type == SDL_QUIT) return;
      DispatchEvent(event, only);
    } while (!done() && SDL_PollEvent(&event));
  }
}

}  // namespace platform
