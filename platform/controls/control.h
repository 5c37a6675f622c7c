#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/threads/idle_worker.h"

namespace platform {

class Control;
class Painter;

// The vertical split: the pointer over a splitter between controls one
// above the other.
enum class Cursor { Default, Hand, VerticalSplit };
enum class MouseButton { Left, Right, Middle };

// Virtual key codes of the games' platform, as key handlers receive them.
enum Key : int {
  kKeyBack = 8,
  kKeyTab = 9,
  kKeyEscape = 27,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyInsert = 45,
  kKeyDelete = 46,
  kKeyReturn = 13,
  kKeySpace = 32,
  kKeyF1 = 112,
  kKeyF2 = 113,
  kKeyF5 = 116,
  kKeyF6 = 117,
  kKeyF9 = 120,
  kKeyF12 = kKeyF1 + 11,
};

// What the controls of a tree need of the window at its root. The root (a
// form) implements it, so the controls need not know the form.
class ControlHost {
 public:
  // Drops every reference to `control` and what lies on it, before it goes.
  virtual void Forget(const Control& control) = 0;
  // An area, in the root's client coordinates, must be painted again.
  virtual void MarkDirty(const SDL_Rect& area) = 0;
  // Paints what changed and puts it on the screen before returning.
  virtual void PaintNow() = 0;
  // The control that has the keyboard focus, or null.
  virtual const Control* Focused() const = 0;

 protected:
  ~ControlHost() = default;
};

// An element of a form. Controls form a tree: each is owned by its parent
// and placed in the parent's client area. Children paint in the order they
// were added, window children (image views, panels, list boxes) above all
// the others, and a mouse press goes to the topmost showing child under the
// pointer. The program sets properties; drawing is the painter's.
class Control {
 public:
  explicit Control(bool windowed);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // A new child, owned by this control and placed above the children of its
  // kind added before it.
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *child;
    Adopt(std::move(child));
    return added;
  }
  // Releases a child and everything on it. While an event is being handled
  // the child is only taken off the form, and freed when the event returns,
  // so a handler may release the very control whose event it handles.
  void Release(Control& child);

  Control* Parent() const { return parent_; }
  // The host at the root of the control's tree, or null while the tree has
  // none.
  ControlHost* Host();
  const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }

  int Left() const { return bounds_.x; }
  int Top() const { return bounds_.y; }
  int Width() const { return bounds_.w; }
  int Height() const { return bounds_.h; }
  const SDL_Rect& Bounds() const { return bounds_; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible, and so is every control it lies on.
  bool Showing() const;
  Cursor GetCursor() const { return cursor_; }
  void SetCursor(Cursor cursor) { cursor_ = cursor; }
  // Paints every pixel of its area.
  virtual bool Opaque() const { return false; }
  // Takes the keyboard focus when pressed.
  virtual bool CanFocus() const { return false; }
  // Takes the focus when its form becomes active and nothing holds it.
  virtual bool TabStop() const { return false; }

  // Where the control's top-left corner lies in its form's client area.
  SDL_Point FormPosition() const;
  // The topmost showing control at (x, y) of this control's own area: a
  // child, this control, or null when the point lies outside.
  Control* ControlAt(int x, int y);
  bool Contains(const Control& other) const;

  // Something the control draws changed: its form paints its area again.
  // Setters call it only when a value really changes: a frame sets every
  // colour anew, mostly to what it was, and each would paint it again.
  void Invalidate();
  // The part of the form the control shows on, in the form's client
  // coordinates: its area cut to the areas of the controls it lies on; empty
  // when it is hidden.
  SDL_Rect ShownArea() const;
  // Changes whenever what the control draws changes; never repeats, so a
  // cached drawing can be recognised as stale.
  uint64_t Version() const { return version_; }

  // Draws the control with its top-left corner at (x, y) of the form, then
  // its children, clipped to its area.
  void PaintTree(Painter& painter, int x, int y);

  // Behaviour of the control itself, before the program's handlers run.
  virtual void HandleMouseDown(int /*x*/, int /*y*/, MouseButton /*button*/) {}
  // The pointer moved, the left button held since a press on this control:
  // where it is now, in the control's coordinates.
  virtual void HandleMouseDrag(int /*x*/, int /*y*/) {}
  virtual void HandleKeyDown(int /*key*/) {}
  // A character typed, as the keyboard's layout gives it, in 1251.
  virtual void HandleCharacter(char /*c1251*/) {}
  virtual void HandleWheel(int /*steps*/) {}

  std::function<void(Control&)> OnClick;
  std::function<void(Control&, MouseButton)> OnMouseDown;
  // The second press of a double-click with the left button, after its
  // OnMouseDown.
  std::function<void(Control&)> OnDoubleClick;
  std::function<void(Control&)> OnMouseEnter;
  std::function<void(Control&)> OnMouseLeave;
  std::function<void(Control&, int key, bool shift)> OnKeyDown;
  // The wheel turned over the control or over a control on it that has no
  // handler of its own (steps > 0: away from the user).
  std::function<void(Control&, int steps)> OnWheel;

 protected:
  virtual void Paint(Painter& /*painter*/, int /*x*/, int /*y*/) {}

 private:
  void Adopt(std::unique_ptr<Control> child);
  // ControlAt in 64 bits: a child may stand anywhere an int reaches, and the
  // point in its own terms then may not.
  Control* HitAt(int64_t x, int64_t y);
  // What the control showed must be painted over, as it moves, hides or goes.
  void DirtyShownArea();

  Control* parent_ = nullptr;
  std::vector<std::unique_ptr<Control>> children_;
  SDL_Rect bounds_{0, 0, 0, 0};
  bool visible_ = true;
  bool windowed_;
  Cursor cursor_ = Cursor::Default;
  uint64_t version_;
};

// Marks the handling of one input event. Controls released meanwhile are
// freed when the outermost scope ends; work posted ahead waits until the
// answer is painted.
class EventScope {
 public:
  EventScope();
  ~EventScope();
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;

 private:
  HoldIdleWork hold_;
};

}  // namespace platform
