#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/controls/control.h"
#include "platform/controls/view_scale.h"
#include "platform/controls/view_scaler.h"
#include "platform/raster/colour.h"
#include "platform/raster/dirty_areas.h"
#include "platform/raster/sdl_ptrs.h"

namespace platform {

// A top-level window: borderless, above ordinary windows, placed and sized in
// code. Its client area is the form itself; its controls are its children.
// The SDL window is made when the form is first shown, so a form that is
// never shown (in the tests) needs no display.
class Form : public Control, public ControlHost {
 public:
  explicit Form(std::string caption1251);
  ~Form() override;

  void SetBounds(int left, int top, int width, int height) override;
  void SetColour(Colour colour);
  Colour GetColour() const { return colour_; }

  void Show();
  void Hide();
  bool IsShown() const { return shown_; }
  // Runs OnClose, then hides the form.
  void Close();
  // The window manager asks to close the window (Alt+F4, a close button):
  // OnCloseRequest decides; without one the form closes.
  void CloseRequested();
  // Raises the window above the others and gives it the keyboard.
  void BringToFront();
  // The form stays above `owner` and belongs to it, as a dialogue box to its
  // window; a window manager keeps it in front. Takes effect when shown.
  void SetModalFor(Form* owner) { owner_ = owner; }
  Form* Owner() const { return owner_; }
  // The window shows the form `factor` times its size, or fills the screen
  // with the form as large as it fits there on black. The form's controls
  // keep their sizes; only the window's pixels grow.
  void SetZoom(double factor, bool fullScreen);
  bool FullScreen() const { return fullScreen_; }
  // The window's size outside full screen.
  SDL_Point WindowSize() const;
  // The client position under a position in the window, as the last
  // painting laid the form out in it.
  SDL_Point ToClient(int windowX, int windowY) const { return view_.ToClient(windowX, windowY); }

  Control* Focused() const override { return focused_; }
  void SetFocus(Control* control);

  // Paints the whole form with `painter`, as the tests paint it into a
  // surface.
  void PaintWhole(Painter& painter);
  // Paints with `painter` what changed since the last call, and returns the
  // areas painted; the form's window paints this way.
  std::vector<SDL_Rect> PaintChanges(Painter& painter);
  // Paints the form's window and puts what changed on the screen before
  // returning, if anything changed since it was last painted.
  void PaintNow() override;
  bool NeedsPaint() const { return shown_ && !dirty_.Empty(); }
  // The whole form, or one area of it, must be painted again.
  void MarkDirty();
  void MarkDirty(const SDL_Rect& area) override { dirty_.Add(area); }
  // The window was uncovered: all of it goes to the screen again, the black
  // around a scaled form included.
  void Exposed();

  // Input, in client coordinates, as the event loop hands it over.
  // The second press of a double-click runs OnMouseDown but makes no click,
  // and the control's own reaction (selecting a line) is not repeated.
  void MouseDown(int x, int y, MouseButton button, bool doubleClick = false);
  void MouseUp(int x, int y, MouseButton button);
  void MouseMove(int x, int y);
  void MouseLeft();
  void MouseWheel(int steps);
  void KeyDown(int key, bool shift);
  // Text typed, UTF-8, as the keyboard's layout gives it: each character
  // goes to the control that has the focus.
  void TextTyped(const std::string& utf8);
  // A file or folder dropped on the window, by its path on the host.
  void Dropped(const std::string& path);
  // The form became the active window.
  void Activated();

  // Drops every reference to `control` and what lies on it, before it goes.
  void Forget(const Control& control) override;
  uint32_t WindowId() const;
  SDL_Window* Window() const { return window_.get(); }

  std::function<void(Form&)> OnActivate;
  std::function<void(Form&)> OnClose;
  std::function<void(Form&)> OnCloseRequest;
  std::function<void(Form&, const std::string& path)> OnDrop;

  // Where the form stands when it shows, and what is told when it goes: a
  // group of windows that stand together (the stage) sets these when the
  // form joins it, so the form knows nothing of the group.
  struct Placement {
    std::function<void(Form&)> place;
    std::function<void(Form&)> leave;
  };
  void SetPlacement(Placement placement) { placement_ = std::move(placement); }

 private:
  void MakeWindow();
  void ApplyWindowMode();
  // Puts the painted areas on the screen, scaled to the window when it is
  // not the form's size.
  void Present(const std::vector<SDL_Rect>& areas);
  // Paints the areas; returns the first error of a control that could not be
  // painted, after everything else was.
  std::exception_ptr PaintAreas(Painter& painter, const std::vector<SDL_Rect>& areas);
  bool Covered() const;
  Painter& WindowPainter();
  bool Attached(const Control* control) const { return control && Contains(*control); }
  Control* FirstTabStop(Control& from);

  std::string caption_;
  Placement placement_;
  Colour colour_ = kClBtnFace;
  bool shown_ = false;
  DirtyAreas dirty_;
  SdlWindowPtr window_;
  Form* owner_ = nullptr;
  // Draws into the window's surface, so it is declared after the window and
  // goes before it.
  std::unique_ptr<Painter> painter_;
  double zoom_ = 1.0;
  bool fullScreen_ = false;
  ViewScale view_{};
  // The form's own pixels, when the window is of another size, and what of
  // them was last scaled into the window.
  SdlSurfacePtr canvas_;
  SdlSurfacePtr scaledCanvas_;
  ViewScaler scaler_;
  bool sendWhole_ = false;
  Control* hovered_ = nullptr;
  Control* pressed_ = nullptr;
  Control* focused_ = nullptr;
  SDL_Point pointer_{-1, -1};
};

// The form that `control` lies on, or null when it lies on none.
Form* FormOf(Control& control);

// Every form that exists, for the event loop to route events by window.
const std::vector<Form*>& AllForms();

// The shown form that has the keyboard, else the one shown last; null when
// no form is shown.
Form* ActiveForm();

// Gives the keyboard to `preferred` while it exists and is shown, else to a
// shown window that is no box of another's: the one shown last, else the
// first made. Without a window manager nothing else would, once the window
// that had it is gone (the menu hidden as the player window shows, a box
// closed over a window hidden meanwhile); a window manager may give it to
// none of the game's.
void GiveKeyboardToAShownForm(const Form* preferred = nullptr);

}  // namespace platform
