#pragma once

#include <SDL_keyboard.h>

#include <functional>
#include <optional>

namespace platform {

class Form;

// How the game's windows show: in a window `scale` times their own size, or
// filling the screen. Without a scale chosen, the window takes the largest
// whole factor (sharp squares of pixels) at which it fits in kScreenShare
// of the usable screen, at least 1.
struct DisplayChoice {
  bool fullScreen = false;
  std::optional<double> scale;
  bool operator==(const DisplayChoice&) const = default;
};
inline constexpr double kScreenShare = 0.85;
inline constexpr double kSmallestScale = 0.5;
inline constexpr double kLargestScale = 8.0;

// The stage: the game's windows (the menu and the player window). They stand
// in one place on the screen, centred where the first of them showed, and
// show as the display choice says; message boxes take the same size factor.
// A form joins the stage before it is first shown and stays on it.
void JoinStage(Form& form);
void LeaveStage(Form& form);
bool OnStage(const Form& form);

DisplayChoice StageChoice();
// Changes the choice and shows every window of the stage so. A window's
// scale is kept to what the screen holds.
void ChooseDisplay(const DisplayChoice& choice);
// Called after the user changed the choice with a key, to remember it.
void OnDisplayChosen(std::function<void(const DisplayChoice&)> remember);

// The keys of the stage, whichever window has the keyboard: F11 and
// Alt+Enter switch between full screen and the window; Ctrl+plus and
// Ctrl+minus make the window a step larger or smaller, Ctrl+0 its own size.
// True when `key` was one of them.
bool HandleStageKey(const SDL_Keysym& key);

// How many screen pixels a pixel of a form on the stage, or of a message box
// over it, takes: the window's scale, or in full screen what fills the screen.
double StageFactor();

// The sizes the keys step through.
double LargerScale(double scale, double largestThatFits);
double SmallerScale(double scale);
// The factor of a window with no scale chosen, for a form of `width` by
// `height` on a screen whose usable part is `usableWidth` by `usableHeight`.
int WholeScaleFitting(int width, int height, int usableWidth, int usableHeight);
// The window's scale now: the one chosen, or the whole factor that fits.
double StageScale();
// The largest scale at which the stage's window fits on its screen.
double LargestStageScale();

// Puts a form of the stage where the stage stands, in the window mode the
// choice says; the form calls it when it shows.
void PlaceOnStage(Form& form);

}  // namespace platform
