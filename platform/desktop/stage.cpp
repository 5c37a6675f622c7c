/*
 * Keeps one display choice for a group of forms, and sizes and places them by it. HandleStageKey
 * turns a key into a new choice; Changed passes it to ChooseDisplay, which places the shown forms
 * again, and then reports it to the remember callback. All of it works on the single Stage that
 * TheStage holds. Where one scale must speak for the whole group, the form that stands first in
 * the list gives it.
 */
#include "platform/desktop/stage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/controls/form.h"
#include "platform/controls/screen_bounds.h"
#include "platform/controls/view_scale.h"

namespace platform {
namespace {

struct Stage {
  std::vector<Form*> forms;
  DisplayChoice choice;
  // Empty until the first placement in a window, then kept, so forms of different sizes share one
  // middle.
  std::optional<SDL_Point> centre;
  std::function<void(const DisplayChoice&)> remember;
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

// Must stay in ascending order: LargerScale takes the first step above the scale, SmallerScale the
// last one below it.
constexpr double kSteps[] = {0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4, 5, 6, 7, 8};
// Allows for rounding in the divisions, so a scale that equals a step is not taken for one just
// beside it.
constexpr double kSlack = 1e-6;

// The screen a window of the stage is on; the first before any shows.
SDL_Rect StageScreen(bool usable) {
  for (Form* form : TheStage().forms) {
    if (form->IsShown() && form->Window()) return ScreenBounds(form->Window(), usable);
  }
  return ScreenBounds(nullptr, usable);
}

// The largest scale at which `form` still fits on the usable part of the
// screen; unbounded without a display.
double LargestFitting(const Form& form) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || form.Width() <= 0 || form.Height() <= 0) return kLargestScale;
  const SDL_Rect usable = StageScreen(true);
  return std::min(static_cast<double>(usable.w) / form.Width(), static_cast<double>(usable.h) / form.Height());
}

// The size of the games' windows, for a message box shown before any.
constexpr int kGameWindowWidth = 800;
constexpr int kGameWindowHeight = 600;

double FittingScale(int width, int height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 1.0;
  const SDL_Rect usable = StageScreen(true);
  return WholeScaleFitting(width, height, usable.w, usable.h);
}

// Limits only the result: the stored choice stays, and applies in full again on a screen with more
// room.
double ScaleOf(const Form& form) {
  const std::optional<double> chosen = TheStage().choice.scale;
  if (!chosen) return FittingScale(form.Width(), form.Height());
  // The upper bound is raised first because std::clamp needs its bounds in order; a form for which
  // only 0.3 fits gets 0.5.
  return std::clamp(*chosen, kSmallestScale, std::max(kSmallestScale, LargestFitting(form)));
}

// The window kept on its screen as far as it fits there.
int Within(int at, int size, int start, int length) { return std::max(start, std::min(at, start + length - size)); }

void Changed(const DisplayChoice& choice) {
  ChooseDisplay(choice);
  // Passes on the stored choice, whose scale ChooseDisplay may have clamped, and not the argument.
  if (TheStage().remember) TheStage().remember(TheStage().choice);
}

bool IsOneOf(SDL_Scancode key, std::initializer_list<SDL_Scancode> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

void JoinStage(Form& form) {
  // A second entry would have the form placed twice at every change.
  if (OnStage(form)) return;
  TheStage().forms.push_back(&form);
  form.SetPlacement({PlaceOnStage, LeaveStage});
}

void LeaveStage(Form& form) { std::erase(TheStage().forms, &form); }

bool OnStage(const Form& form) {
  const auto& forms = TheStage().forms;
  return std::find(forms.begin(), forms.end(), &form) != forms.end();
}

DisplayChoice StageChoice() { return TheStage().choice; }

void ChooseDisplay(const DisplayChoice& choice) {
  TheStage().choice = choice;
  if (choice.scale) TheStage().choice.scale = std::clamp(*choice.scale, kSmallestScale, kLargestScale);
  for (Form* form : TheStage().forms) {
    if (form->IsShown()) PlaceOnStage(*form);
  }
}

void OnDisplayChosen(std::function<void(const DisplayChoice&)> remember) { TheStage().remember = std::move(remember); }

double LargerScale(double scale, double largestThatFits) {
  for (double step : kSteps) {
    // From 1.5 with 1.6 as the largest, the next step 1.75 is refused and 1.5 stays.
    if (step > scale + kSlack) return step <= largestThatFits + kSlack ? step : scale;
  }
  return scale;
}

int WholeScaleFitting(int width, int height, int usableWidth, int usableHeight) {
  if (width <= 0 || height <= 0) return 1;
  // For 800 by 600 on a usable 2560 by 1440 the ratios are 2.72 and 2.04; the smaller one, rounded
  // down, gives 2.
  const double fits = std::min(kScreenShare * usableWidth / width, kScreenShare * usableHeight / height);
  return std::clamp(static_cast<int>(std::floor(fits + kSlack)), 1, static_cast<int>(kLargestScale));
}

double StageScale() {
  const Stage& stage = TheStage();
  if (!stage.forms.empty()) return ScaleOf(*stage.forms.front());
  return stage.choice.scale ? *stage.choice.scale : FittingScale(kGameWindowWidth, kGameWindowHeight);
}

double LargestStageScale() {
  const auto& forms = TheStage().forms;
  return forms.empty() ? kLargestScale : LargestFitting(*forms.front());
}

double SmallerScale(double scale) {
  double smaller = scale;
  for (double step : kSteps) {
    // Ends with the last step below the scale: 1.1 gives 1, while 0.5 has none below it and stays.
    if (step < scale - kSlack) smaller = step;
  }
  return smaller;
}

bool HandleStageKey(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  DisplayChoice choice = TheStage().choice;
  // By the keys' places, as every key of the player.
  if (key.scancode == SDL_SCANCODE_F11 ||
      (alt && !ctrl && IsOneOf(key.scancode, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}))) {
    choice.fullScreen = !choice.fullScreen;
    Changed(choice);
    return true;
  }
  if (!ctrl || alt) return false;
  // Steps start from the scale in effect, so the first press also works from an automatic factor
  // or from a choice the screen has cut down.
  const double now = StageScale();
  if (IsOneOf(key.scancode, {SDL_SCANCODE_EQUALS, SDL_SCANCODE_KP_PLUS})) {
    choice.scale = LargerScale(now, LargestStageScale());
  } else if (IsOneOf(key.scancode, {SDL_SCANCODE_MINUS, SDL_SCANCODE_KP_MINUS})) {
    choice.scale = SmallerScale(now);
  } else if (IsOneOf(key.scancode, {SDL_SCANCODE_0, SDL_SCANCODE_KP_0})) {
    choice.scale = 1.0;
  } else {
    return false;
  }
  // The window's size is the full screen's business while it fills it.
  if (!choice.fullScreen) Changed(choice);
  // In full screen the key still counts as handled, though the new scale is dropped.
  return true;
}

double StageFactor() {
  const auto& stage = TheStage();
  if (stage.forms.empty() || !stage.choice.fullScreen) return StageScale();
  const Form& form = *stage.forms.front();
  const SDL_Rect screen = StageScreen(false);
  const ViewScale view = FitInside(form.Width(), form.Height(), screen.w, screen.h);
  // Derived from the width actually shown: a form 800 wide that fills 1440 pixels gives 1.8.
  return view.shown.w > 0 && form.Width() > 0 ? static_cast<double>(view.shown.w) / form.Width() : 1.0;
}

void PlaceOnStage(Form& form) {
  Stage& stage = TheStage();
  if (stage.choice.fullScreen) {
    // Leaves the stored centre alone, so the window comes back to the same place after full
    // screen.
    form.SetZoom(1.0, true);
    return;
  }
  const double scale = ScaleOf(form);
  const int width = static_cast<int>(std::lround(form.Width() * scale));
  const int height = static_cast<int>(std::lround(form.Height() * scale));
  // The whole screen, for the position; the scale was fitted to the usable part.
  const SDL_Rect screen = StageScreen(false);
  // Centred on the screen the first time, as the menu always opened: at 0,0
  // on a screen of the window's own size.
  if (!stage.centre) stage.centre = SDL_Point{screen.x + screen.w / 2, screen.y + screen.h / 2};
  // The stored centre does not move when a screen edge pushes the window back, so a smaller size
  // later returns to the old middle.
  const int left = Within(stage.centre->x - width / 2, width, screen.x, screen.w);
  const int top = Within(stage.centre->y - height / 2, height, screen.y, screen.h);
  form.SetZoom(scale, false);
  // The size stays in the form's own pixels, as SetZoom has been given the scale.
  form.SetBounds(left, top, form.Width(), form.Height());
}

}  // namespace platform
