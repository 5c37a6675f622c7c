#include "platform/desktop/event_loop.h"

#include <SDL.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/controls/form.h"
#include "platform/controls/key_place.h"
#include "platform/desktop/game_controllers.h"
#include "platform/desktop/readable_events.h"
#include "platform/desktop/stage.h"
#include "platform/desktop/x11_errors.h"
#include "platform/desktop/x11_server.h"
#include "platform/errors/escaped_errors.h"
#include "platform/threads/idle_worker.h"

namespace platform {
namespace {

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
      form.Exposed();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      form.MarkDirty();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      form.CloseRequested();
      break;
    default:
      break;
  }
}

// Pointer positions come in the window's pixels and go to the form in its
// own, which differ when the window is scaled or fills the screen.
void Route(Form& form, const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
      // The second press of a double-click is a double-click, as on the
      // games' platform; a third press is a plain press again.
      const SDL_Point at = form.ToClient(event.button.x, event.button.y);
      form.MouseDown(at.x, at.y, ButtonOf(event.button.button), event.button.clicks % 2 == 0);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      const SDL_Point at = form.ToClient(event.button.x, event.button.y);
      form.MouseUp(at.x, at.y, ButtonOf(event.button.button));
      break;
    }
    case SDL_MOUSEMOTION: {
      const SDL_Point at = form.ToClient(event.motion.x, event.motion.y);
      form.MouseMove(at.x, at.y);
      break;
    }
    case SDL_MOUSEWHEEL:
      form.MouseWheel(event.wheel.y);
      break;
    case SDL_KEYDOWN:
      if (const int key = KeyOfPlace(event.key.keysym)) form.KeyDown(key, (event.key.keysym.mod & KMOD_SHIFT) != 0);
      break;
    case SDL_TEXTINPUT:
      form.TextTyped(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(form, event.window);
      break;
    case SDL_DROPFILE:
      if (event.drop.file) form.Dropped(event.drop.file);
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
    case SDL_TEXTINPUT:
      return event.text.windowID;
    case SDL_WINDOWEVENT:
      return event.window.windowID;
    case SDL_DROPFILE:
      return event.drop.windowID;
    default:
      return 0;
  }
}

bool quitting = false;

// A press on a form that a message box covers, or its activation by the
// window manager, goes to the box instead, as the games' platform's modal boxes do.
bool TurnsToModal(const SDL_Event& event) {
  return event.type == SDL_MOUSEBUTTONDOWN ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}

}  // namespace

const char* VideoError() { return SDL_GetError(); }

namespace {

// The program reads keys, never typed text: the X input method that SDL
// opens is left in the C locale, whose table of composed characters is
// empty, instead of the user's, whose table (half a megabyte for any UTF-8
// locale) X would parse at every start. SDL sets the locale from the
// environment for that moment only and sets it back after.
class InputMethodInCLocale {
 public:
  InputMethodInCLocale() {
    if (const char* all = std::getenv("LC_ALL")) saved_ = all;
    setenv("LC_ALL", "C", 1);
  }
  InputMethodInCLocale(const InputMethodInCLocale&) = delete;
  InputMethodInCLocale& operator=(const InputMethodInCLocale&) = delete;
  ~InputMethodInCLocale() {
    if (!restore_) return;
    if (saved_) {
      setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }

  // The environment stays as it is: other threads may still read it, and a
  // change under a reader can make it see another variable's text or none.
  void LeaveSet() { restore_ = false; }

 private:
  std::optional<std::string> saved_;
  bool restore_ = true;
};

// Work done ahead for later steps: what fails in it fails again, with its
// message, when the step that needs it does the work itself.
void Prepare(const std::function<void()>& job) {
  try {
    job();
  } catch (...) {
    // Left to the step that needs it.
  }
}

// The work done ahead when no display opened: it is for a menu that will not
// show, and a read of it may wait long (a file on a server that does not
// answer): it runs on, never waited for, while the program tells the user
// and ends. Kept to the end, since a future made by std::async waits for its
// work when it is destroyed.
void LeaveRunning(std::vector<std::future<void>>& running) {
  static auto* const left = new std::vector<std::future<void>>;
  for (std::future<void>& work : running) left->push_back(std::move(work));
  running.clear();
}

// A write to a connection that the display server has closed fails with
// EPIPE on this thread while SDL starts, instead of ending the program with
// SIGPIPE before it could say anything. The signal is blocked for this
// thread alone; one that such a write raised is taken before it is let
// through again.
class PipeErrorsAsErrors {
 public:
  PipeErrorsAsErrors() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
  }
  PipeErrorsAsErrors(const PipeErrorsAsErrors&) = delete;
  PipeErrorsAsErrors& operator=(const PipeErrorsAsErrors&) = delete;
  ~PipeErrorsAsErrors() {
    const timespec now{};
    while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }

 private:
  sigset_t pipe_{};
  sigset_t before_{};
};

// An X server that starts anew when its last client has left closes the
// connections made meanwhile unanswered, and SDL then finds no display where
// one works. While the server that DISPLAY names takes connections, the start
// is tried again for a moment; a server that is not there refuses them, and
// its absence is told at once.
constexpr int kTriesWhileTheServerListens = 10;
constexpr Uint32 kPauseBetweenTriesMs = 100;

bool InitDriver(const char* driver) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  const PipeErrorsAsErrors pipeErrors;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  if (std::string_view(driver) != "x11") return false;
  for (int tried = 1; tried < kTriesWhileTheServerListens && LocalXServerListens(std::getenv("DISPLAY")); ++tried) {
    SDL_Delay(kPauseBetweenTriesMs);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  return false;
}

// SDL's own start: the desktop's drivers, or the one the user names.
bool InitDesktopDriver() {
  if (std::getenv("SDL_VIDEODRIVER")) {
    const PipeErrorsAsErrors pipeErrors;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  std::string errors;
  for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
    if (!std::getenv(variable)) continue;
    if (InitDriver(driver)) return true;
    errors +=
        (errors.empty() ? "" : "; ") + std::string(variable) + "=" + std::getenv(variable) + ": " + SDL_GetError();
  }
  SDL_SetError("%s", errors.c_str());
  return false;
}

// When the desktop's driver cannot connect, SDL goes on to drivers that draw
// to nowhere (its offscreen one): the program would run with no window that
// anyone could see. Unless the user names a driver, only the desktop's own
// are tried. A display that cannot be reached is told at once, whatever the
// work done meanwhile still waits on.
bool StartDesktopVideo(const std::vector<std::function<void()>>& meanwhile) {
  InputMethodInCLocale inputMethod;
  // Ended (the futures wait) before the environment is set back. Each thread
  // holds a copy of its job, which may outlive the caller's list.
  std::vector<std::future<void>> running;
  running.reserve(meanwhile.size());
  for (const std::function<void()>& job : meanwhile) {
    try {
      running.push_back(std::async(std::launch::async, Prepare, job));
    } catch (const std::system_error&) {
      Prepare(job);  // no thread to be had
    }
  }
  if (InitDesktopDriver()) return true;
  if (!running.empty()) {
    inputMethod.LeaveSet();
    LeaveRunning(running);
  }
  return false;
}

// Where the session names no message bus, libdbus would start one for the
// display when SDL asks for it (input methods, the screensaver): it forks
// the program while the preparations' threads run, and the child can hang
// before it ever runs dbus-launch, and the start with it. No one would
// answer on such a new bus anyway: SDL gets an address that refuses at once.
// Set before any other thread runs, which might read the environment.
void LaunchNoMessageBus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  if (runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error)) return;
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/no-session-bus", 1);
}

}  // namespace

bool StartVideo(const std::vector<std::function<void()>>& meanwhile) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    for (const std::function<void()>& job : meanwhile) Prepare(job);
    return true;
  }
  // Without a desktop SDL may still reach the console's graphics device, where
  // a window would show to nobody: a display must be named.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return false;
  }
  // SIGTERM and SIGINT end the program at once in every state, a message box
  // open included, as Exit does: nothing is saved on the way out. SDL would
  // only queue a quit event, which a busy or waiting program reads late.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Closing a window is the program's own decision (Escape or Exit).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A double-click is two presses within a few pixels, as on the games'
  // platform; SDL's own default allows 32.
  SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2");
  SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, std::to_string(KADRY_DOUBLE_CLICK_MS).c_str());
  // A click on a window that is not yet active activates it and acts, as on
  // the games' platform.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  LaunchNoMessageBus();
  if (!StartDesktopVideo(meanwhile)) return false;
  StartGameControllers();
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

void DispatchEvent(const SDL_Event& event, Form* modal) {
  try {
    if (CallIfReadableEvent(event) || HandleControllerEvent(event, modal)) return;
  } catch (...) {
    HandleError(std::current_exception());
    return;
  }
  Form* form = FormOfWindow(WindowOf(event));
  if (!form) return;
  if (modal && form != modal) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) form->Exposed();
    if (TurnsToModal(event) && modal->IsShown()) modal->BringToFront();
    return;
  }
  try {
    if (event.type == SDL_KEYDOWN && !modal && HandleStageKey(event.key.keysym)) return;
    Route(*form, event);
  } catch (...) {
    HandleError(std::current_exception());
  }
}

// Showing an error opens a form of its own, which changes the list of forms:
// the others are painted on the next round.
void PaintChangedForms() {
  for (Form* form : AllForms()) {
    try {
      if (form->NeedsPaint()) form->PaintNow();
    } catch (...) {
      HandleError(std::current_exception());
      return;
    }
  }
}

void RunEventLoop(const std::function<bool()>& done, Form* modal) {
  while (!quitting && !done()) {
    PaintChangedForms();
    // The answer to the user is on screen: the work held back for it starts.
    ReleaseIdleWork();
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) return;
    do {
      if (event.type == SDL_QUIT) {
        quitting = true;
        return;
      }
      DispatchEvent(event, modal);
      // The name of a file dropped is the receiver's to free.
      if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
    } while (!done() && SDL_PollEvent(&event));
  }
}

}  // namespace platform
