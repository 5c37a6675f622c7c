/*
 * Runs the program's top-level windows: input in client coordinates finds the control under the
 * pointer or the one with the focus and runs its handlers, and areas marked dirty are painted and
 * sent to the window. The window is made by the first Show with video running, so the other
 * methods must do without one. Handlers may remove controls or start nested events, so Forget
 * clears the references to controls that go, and Attached tests a control before use. The list of
 * forms and the form shown last are shared by all forms and decide which one gets the keyboard.
 */
#include "platform/controls/form.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/controls/screen_bounds.h"
#include "platform/errors/error.h"
#include "platform/errors/escaped_errors.h"
#include "platform/raster/changed_rows.h"
#include "platform/raster/painter.h"
#include "platform/text/cp1251.h"

namespace platform {
namespace {

// Made on first use, so the list is ready whenever the first form is constructed. It holds plain
// pointers in order of creation; the constructor adds a form and the destructor removes it.
std::vector<Form*>& Forms() {
  static std::vector<Form*> forms;
  return forms;
}

// May point to a form hidden since, so its users test IsShown.
Form* lastShown = nullptr;

void ShowCursorOf(const Control* control) {
  // The cursors are made once, on the first call, so SDL's video must be running by then. One that
  // could not be made stays null, and the current cursor is then kept.
  static const SdlCursorPtr arrow(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
  static const SdlCursorPtr hand(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
  static const SdlCursorPtr split(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS));
  const Cursor cursor = control ? control->GetCursor() : Cursor::Default;
  SDL_Cursor* wanted = (cursor == Cursor::Hand ? hand : cursor == Cursor::VerticalSplit ? split : arrow).get();
  if (wanted && SDL_GetCursor() != wanted) SDL_SetCursor(wanted);
}

}  // namespace

// Null also when the host is something other than a form.
Form* FormOf(Control& control) { return dynamic_cast<Form*>(control.Host()); }

const std::vector<Form*>& AllForms() { return Forms(); }

Form* ActiveForm() {
  SDL_Window* focused = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardFocus() : nullptr;
  for (Form* form : Forms()) {
    // Without the test of focused, a form that has no window would match when nothing has the
    // keyboard, both pointers being null.
    if (focused && form->Window() == focused && form->IsShown()) return form;
  }
  return lastShown && lastShown->IsShown() ? lastShown : nullptr;
}

void GiveKeyboardToAShownForm(const Form* preferred) {
  const auto shown = [](const Form* form) { return form->IsShown(); };
  const auto game = [](const Form* form) { return form->IsShown() && !form->Owner(); };
  // The preferred form only while it still exists.
  auto chosen = std::find_if(Forms().begin(), Forms().end(), [&](const Form* form) { return form == preferred; });
  if (chosen == Forms().end() || !shown(*chosen)) chosen = std::find(Forms().begin(), Forms().end(), lastShown);
  // When the choice so far is hidden or has an owner, the first made form that is shown and has
  // none is taken. If there is none, no window is raised.
  if (chosen == Forms().end() || !game(*chosen)) chosen = std::find_if(Forms().begin(), Forms().end(), game);
  if (chosen != Forms().end()) (*chosen)->BringToFront();
}

Form::Form(std::string caption1251) : Control(true), caption_(std::move(caption1251)) { Forms().push_back(this); }

Form::~Form() {
  // Runs while the form is still whole and in the list, so the callback can use both.
  if (placement_.leave) placement_.leave(*this);
  std::erase(Forms(), this);
  if (lastShown == this) lastShown = nullptr;
}

void Form::SetBounds(int left, int top, int width, int height) {
  Control::SetBounds(left, top, width, height);
  // A window filling the screen keeps its place; the new bounds are used when ApplyWindowMode
  // leaves full screen.
  if (!window_ || fullScreen_) return;
  const SDL_Point size = WindowSize();
  SDL_SetWindowPosition(window_.get(), left, top);
  SDL_SetWindowSize(window_.get(), size.x, size.y);
}

SDL_Point Form::WindowSize() const {
  // A width of 275 at zoom 1.5 is 412.5 and becomes 413. The lower limit of 1 keeps an empty form
  // from asking for a window without size.
  return {std::max(1, static_cast<int>(std::lround(Width() * zoom_))),
          std::max(1, static_cast<int>(std::lround(Height() * zoom_)))};
}

void Form::SetZoom(double factor, bool fullScreen) {
  if (factor == zoom_ && fullScreen == fullScreen_) return;
  zoom_ = factor;
  fullScreen_ = fullScreen;
  MarkDirty();
  if (!window_) return;
  // A hidden window's mode would change only when it is shown again, and a
  // window manager may restore the old mode on the way: it is made anew.
  if (!shown_) {
    // The painter draws into the window's surface and so goes first. With no window left, the next
    // Show makes one in the new mode.
    painter_.reset();
    window_.reset();
    return;
  }
  ApplyWindowMode();
}

// A window filling the screen is not kept above the others, so that the
// user can switch away from the game and back. Without a window manager
// nothing would make it fill the screen, so it takes the screen's place and
// size itself first.
void Form::ApplyWindowMode() {
  SDL_Window* window = window_.get();
  if (fullScreen_) {
    const SDL_Rect screen = ScreenBounds(window);
    SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // The branch above gave the window the screen's size and place, so once full screen has ended
  // both are set again from the form's own bounds.
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
  const SDL_Point size = WindowSize();
  SDL_SetWindowSize(window, size.x, size.y);
  SDL_SetWindowPosition(window, Left(), Top());
}

void Form::SetColour(Colour colour) {
  if (colour == colour_) return;
  colour_ = colour;
  Invalidate();
}

void Form::MakeWindow() {
  const SDL_Point size = WindowSize();
  const SDL_Rect place = fullScreen_ ? ScreenBounds(nullptr) : SDL_Rect{Left(), Top(), size.x, size.y};
  const uint32_t mode = fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_ALWAYS_ON_TOP;
  // Made hidden, so that Show can tie it to its owner before it appears.
  window_.reset(SDL_CreateWindow(Cp1251ToUtf8(caption_).c_str(), place.x, place.y, place.w, place.h,
                                 SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | mode));
  if (!window_) throw Error(std::string("A window cannot be opened: ") + SDL_GetError());
}

void Form::Show() {
  // Comes before MakeWindow, so that a new window opens at the bounds set here.
  if (placement_.place) placement_.place(*this);
  shown_ = true;
  lastShown = this;
  MarkDirty();
  // Without video the form still counts as shown and can be painted through PaintWhole or
  // PaintChanges.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (!window_) MakeWindow();
  if (owner_ && owner_->window_) SDL_SetWindowModalFor(window_.get(), owner_->window_.get());
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  // A control that cannot be painted is no failure of the caller's.
  try {
    PaintNow();
  } catch (...) {
    HandleError(std::current_exception());
  }
}

void Form::BringToFront() {
  if (!window_ || !shown_) return;
  SDL_RaiseWindow(window_.get());
  SDL_SetWindowInputFocus(window_.get());
}

void Form::Hide() {
  shown_ = false;
  if (!window_) return;
  // Asked before hiding, which may take the keyboard away. As shown_ is already false, the form
  // cannot be chosen again below.
  const bool hadKeyboard = SDL_GetKeyboardFocus() == window_.get();
  SDL_HideWindow(window_.get());
  if (hadKeyboard) GiveKeyboardToAShownForm();
}

void Form::Close() {
  EventScope scope;
  if (OnClose) OnClose(*this);
  Hide();
}

void Form::CloseRequested() {
  if (OnCloseRequest) {
    EventScope scope;
    OnCloseRequest(*this);
  } else {
    Close();
  }
}

void Form::SetFocus(Control* control) {
  if (control == focused_) return;
  focused_ = control;
  Invalidate();
}

void Form::MarkDirty() { dirty_.Add({0, 0, Width(), Height()}); }

void Form::Exposed() {
  MarkDirty();
  // Marking alone is not enough for a scaled form: Present would skip rows whose pixels are
  // unchanged, and would not fill the bars.
  sendWhole_ = true;
}

bool Form::Covered() const {
  // One child must cover the form alone; two halves side by side do not count. In a form 300 wide,
  // a child at -5 with width 305 reaches 300 and covers it across.
  return std::any_of(Children().begin(), Children().end(), [this](const auto& child) {
    return child->Visible() && child->Opaque() && child->Left() <= 0 && child->Top() <= 0 &&
           child->Left() + child->Width() >= Width() && child->Top() + child->Height() >= Height();
  });
}

std::exception_ptr Form::PaintAreas(Painter& painter, const std::vector<SDL_Rect>& areas) {
  const bool covered = Covered();
  painter.Begin();
  for (const SDL_Rect& area : areas) {
    painter.PushClip(area);
    // The form's colour would be hidden under a covering opaque child, so the fill is saved.
    if (!covered) painter.Fill(area, ToRgb(colour_));
    PaintTree(painter, 0, 0);
    painter.PopClip();
  }
  painter.End();
  // A control's error is handed back, not thrown, so the caller can still present what was
  // painted.
  return painter.TakeError();
}

void Form::PaintWhole(Painter& painter) {
  // The dirty areas stay as they are, so a later PaintChanges still paints them.
  if (auto error = PaintAreas(painter, {{0, 0, Width(), Height()}})) std::rethrow_exception(error);
}

std::vector<SDL_Rect> Form::PaintChanges(Painter& painter) {
  std::vector<SDL_Rect> areas = dirty_.Areas();
  // Cleared before painting, so an area that a control marks while painting is kept for the next
  // call, and a failing control does not bring the same areas back.
  dirty_.Clear();
  if (auto error = PaintAreas(painter, areas)) std::rethrow_exception(error);
  return areas;
}

// The window's surface is made anew when the window changes size; a new one
// holds nothing yet. When the window is the form's size the painter draws
// straight into it; else into a canvas of the form's size, which is scaled
// into the window.
Painter& Form::WindowPainter() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface) throw Error(std::string("A window cannot be drawn: ") + SDL_GetError());
  const bool canvasFits = !canvas_ || (canvas_->w == Width() && canvas_->h == Height());
  // The mark in userdata tells a surface already set up from a new one, whose userdata is null. A
  // new surface could have the old one's address, so comparing addresses would not do.
  if (surface->userdata == this && painter_ && canvasFits) return *painter_;
  surface->userdata = this;
  view_ = FitInside(Width(), Height(), surface->w, surface->h);
  canvas_.reset();
  scaledCanvas_.reset();
  if (!view_.Identity()) {
    const auto make = [this, surface] {
      // Both canvases have the surface's pixel format and the form's size, so they can be compared
      // with each other and scaled without converting pixels.
      SdlSurfacePtr made(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, Width()), std::max(1, Height()),
                                                        surface->format->BitsPerPixel, surface->format->format));
      if (!made) throw Error(std::string("A window cannot be drawn: ") + SDL_GetError());
      return made;
    };
    canvas_ = make();
    scaledCanvas_ = make();
  }
  painter_ = std::make_unique<Painter>(canvas_ ? canvas_.get() : surface);
  sendWhole_ = true;
  MarkDirty();
  return *painter_;
}

void Form::Present(const std::vector<SDL_Rect>& areas) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  // Without a canvas the painter drew straight into the surface, so the areas are already in
  // window pixels.
  if (!canvas_ || !surface) {
    SDL_UpdateWindowSurfaceRects(window_.get(), areas.data(), static_cast<int>(areas.size()));
    return;
  }
  // A new or uncovered surface is sent whole, with its black bars. Else only
  // the rows whose pixels changed since they were last scaled are scaled and
  // sent: scaling and sending are what a large window costs.
  const bool whole = std::exchange(sendWhole_, false);
  if (whole) {
    FillBars(*surface, view_);
    // The rows returned are not needed here; the call brings scaledCanvas_ up to date, so that the
    // next partial painting is compared with what the window shows.
    TakeChangedRows(*canvas_, *scaledCanvas_, {0, 0, canvas_->w, canvas_->h});
    scaler_.Draw(*canvas_, *surface, view_, view_.shown);
    SDL_UpdateWindowSurface(window_.get());
    return;
  }
  std::vector<SDL_Rect> shown;
  for (const SDL_Rect& area : areas) {
    for (const SDL_Rect& rows : TakeChangedRows(*canvas_, *scaledCanvas_, area)) {
      shown.push_back(view_.ToWindow(rows));
      scaler_.Draw(*canvas_, *surface, view_, shown.back());
    }
  }
  // Repainting may give the same pixels as before, and then nothing is sent.
  if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_.get(), shown.data(), static_cast<int>(shown.size()));
}

// What could be painted goes to the screen before a control's failure is
// reported.
void Form::PaintNow() {
  if (!window_ || !NeedsPaint()) return;
  // Must come before the areas are read, because for a new surface it marks the whole form dirty.
  Painter& painter = WindowPainter();
  const std::vector<SDL_Rect> areas = dirty_.Areas();
  dirty_.Clear();
  const std::exception_ptr error = PaintAreas(painter, areas);
  Present(areas);
  if (error) std::rethrow_exception(error);
}

void Form::MouseDown(int x, int y, MouseButton button, bool doubleClick) {
  EventScope scope;
  // Remembered for MouseWheel, which is given no position.
  pointer_ = {x, y};
  Control* hit = ControlAt(x, y);
  if (!hit) return;
  if (hit->CanFocus()) SetFocus(hit);
  // A double-click clears the pressed control, so the release that follows finds none and runs no
  // OnClick.
  if (button == MouseButton::Left) pressed_ = doubleClick ? nullptr : hit;
  if (!doubleClick) {
    const SDL_Point origin = hit->FormPosition();
    hit->HandleMouseDown(x - origin.x, y - origin.y, button);
  }
  if (hit->OnMouseDown && Attached(hit)) hit->OnMouseDown(*hit, button);
  if (doubleClick && button == MouseButton::Left && hit->OnDoubleClick && Attached(hit)) hit->OnDoubleClick(*hit);
}

void Form::MouseUp(int x, int y, MouseButton button) {
  EventScope scope;
  if (button != MouseButton::Left) return;
  // Taken before OnClick runs, so that mouse moves handled inside the handler, as in a modal loop,
  // drag nothing. A press on one control released over another makes no click.
  Control* pressed = std::exchange(pressed_, nullptr);
  if (pressed && ControlAt(x, y) == pressed && pressed->OnClick) pressed->OnClick(*pressed);
}

void Form::MouseMove(int x, int y) {
  EventScope scope;
  pointer_ = {x, y};
  if (Attached(pressed_)) {
    // Positions are relative to the pressed control and may lie outside it: for a control at 40,
    // 30 the pointer at 35, 50 gives -5, 20.
    const SDL_Point origin = pressed_->FormPosition();
    pressed_->HandleMouseDrag(x - origin.x, y - origin.y);
  }
  Control* hit = ControlAt(x, y);
  if (window_) ShowCursorOf(hit);
  if (hit == hovered_) return;
  // Changed before the handlers run, so that events nested in them see the new state.
  Control* left = std::exchange(hovered_, hit);
  if (left && left->OnMouseLeave) left->OnMouseLeave(*left);
  // OnMouseLeave may have removed this control or moved the pointer on to another, so both are
  // tested before it is told.
  if (hit && Attached(hit) && hovered_ == hit && hit->OnMouseEnter) hit->OnMouseEnter(*hit);
}

void Form::MouseLeft() {
  EventScope scope;
  pointer_ = {-1, -1};
  Control* left = std::exchange(hovered_, nullptr);
  if (left && left->OnMouseLeave) left->OnMouseLeave(*left);
}

void Form::MouseWheel(int steps) {
  EventScope scope;
  Control* hit = ControlAt(pointer_.x, pointer_.y);
  if (!hit) return;
  hit->HandleWheel(steps);
  // The nearest control with an OnWheel, starting with the one hit, takes the steps and ends the
  // search, so that nested controls do not both act on one turn.
  for (Control* over = hit; over; over = over->Parent()) {
    if (over->OnWheel) {
      over->OnWheel(*over, steps);
      return;
    }
  }
}

void Form::KeyDown(int key, bool shift) {
  EventScope scope;
  Control* target = focused_ ? focused_ : this;
  target->HandleKeyDown(key);
  if (target->OnKeyDown && (target == this || Attached(target))) target->OnKeyDown(*target, key, shift);
}

void Form::TextTyped(const std::string& utf8) {
  EventScope scope;
  for (const char c : Utf8ToCp1251(utf8)) {
    // The focus is read anew for each character, since handling one may move it or remove the
    // control. The conversion gives one byte per character: two Cyrillic letters are four bytes in
    // UTF-8 and two here.
    if (Attached(focused_)) focused_->HandleCharacter(c);
  }
}

void Form::Dropped(const std::string& path) {
  EventScope scope;
  if (OnDrop) OnDrop(*this, path);
}

Control* Form::FirstTabStop(Control& from) {
  for (const auto& child : from.Children()) {
    // A control that is not showing is skipped with everything on it. The search goes into each
    // child before its next sibling.
    if (!child->Showing()) continue;
    if (child->TabStop()) return child.get();
    if (Control* inside = FirstTabStop(*child)) return inside;
  }
  return nullptr;
}

void Form::Activated() {
  EventScope scope;
  // A focused control that is still showing keeps the focus when the user comes back to the
  // window.
  if (!focused_ || !focused_->Showing()) focused_ = FirstTabStop(*this);
  if (OnActivate) OnActivate(*this);
}

void Form::Forget(const Control& control) {
  for (Control** reference : {&hovered_, &pressed_, &focused_}) {
    // The references are followed here, so this must run while the controls still exist.
    if (*reference && control.Contains(**reference)) *reference = nullptr;
  }
}

// SDL gives no window the number 0, so it stands for a form without one.
uint32_t Form::WindowId() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }

}  // namespace platform
