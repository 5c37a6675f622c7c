/*
 * Keeps a tree of controls, each owned by its parent, and reports areas to be painted again to the
 * host found at the root. PaintTree draws the tree, and HitAt searches it in the opposite order,
 * so a press lands on what is seen on top. Controls released inside an EventScope wait in one
 * list, shared by all trees, until the outermost scope ends.
 */
#include "platform/controls/control.h"

#include <algorithm>

#include "platform/raster/painter.h"

namespace platform {
namespace {

// One counter serves all controls, so a new control at a freed one's address still gets a version
// not used before.
uint64_t NextVersion() {
  static uint64_t last = 0;
  return ++last;
}

int eventDepth = 0;

std::vector<std::unique_ptr<Control>>& Graveyard() {
  static std::vector<std::unique_ptr<Control>> released;
  return released;
}

}  // namespace

EventScope::EventScope() { ++eventDepth; }

EventScope::~EventScope() {
  // A nested scope frees nothing: an outer handler may still be using the controls.
  if (--eventDepth > 0) return;
  // Freeing may run destructors that release more; take the list first.
  while (!Graveyard().empty()) {
    auto released = std::move(Graveyard());
    Graveyard().clear();
  }
}

Control::Control(bool windowed) : windowed_(windowed), version_(NextVersion()) {}

Control::~Control() = default;

void Control::Adopt(std::unique_ptr<Control> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  // Only once parent_ is set can the child reach the host.
  children_.back()->Invalidate();
}

void Control::Release(Control& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&child](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return;
  // Both calls need parent_ still in place: it leads to the host, and the shown area is worked out
  // through the parents.
  if (ControlHost* host = Host()) host->Forget(child);
  child.DirtyShownArea();
  std::unique_ptr<Control> released = std::move(*it);
  children_.erase(it);
  released->parent_ = nullptr;
  // Outside an event the child is freed as `released` goes out of scope.
  if (eventDepth > 0) Graveyard().push_back(std::move(released));
}

ControlHost* Control::Host() {
  Control* root = this;
  while (root->parent_) root = root->parent_;
  return dynamic_cast<ControlHost*>(root);
}

void Control::SetBounds(int left, int top, int width, int height) {
  const SDL_Rect bounds{left, top, width, height};
  if (SDL_RectEquals(&bounds, &bounds_)) return;
  // Marks the old place; Invalidate marks the new one.
  DirtyShownArea();
  bounds_ = bounds;
  Invalidate();
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  DirtyShownArea();
  visible_ = visible;
  Invalidate();
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

SDL_Point Control::FormPosition() const {
  SDL_Point position{0, 0};
  for (const Control* c = this; c->parent_; c = c->parent_) {
    position.x += c->bounds_.x;
    position.y += c->bounds_.y;
  }
  return position;
}

Control* Control::ControlAt(int x, int y) { return HitAt(x, y); }

Control* Control::HitAt(int64_t x, int64_t y) {
  if (!visible_ || x < 0 || y < 0 || x >= bounds_.w || y >= bounds_.h) return nullptr;
  for (bool windowed : {true, false}) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      Control& child = **it;
      if (child.windowed_ != windowed) continue;
      if (Control* hit = child.HitAt(x - child.bounds_.x, y - child.bounds_.y)) return hit;
    }
  }
  return this;
}

bool Control::Contains(const Control& other) const {
  for (const Control* c = &other; c; c = c->parent_) {
    if (c == this) return true;
  }
  return false;
}

void Control::Invalidate() {
  version_ = NextVersion();
  DirtyShownArea();
}

void Control::DirtyShownArea() {
  if (ControlHost* host = Host()) host->MarkDirty(ShownArea());
}

SDL_Rect Control::ShownArea() const {
  SDL_Rect area{0, 0, bounds_.w, bounds_.h};
  for (const Control* c = this; c->parent_; c = c->parent_) {
    if (!c->visible_) return {0, 0, 0, 0};
    area.x += c->bounds_.x;
    area.y += c->bounds_.y;
    // The area is now in the parent's coordinates, so it is cut before the next step up: 30 wide
    // at left 90 in a parent 100 wide leaves 10.
    const SDL_Rect parent{0, 0, c->parent_->bounds_.w, c->parent_->bounds_.h};
    if (!SDL_IntersectRect(&area, &parent, &area)) return {0, 0, 0, 0};
  }
  return area;
}

void Control::PaintTree(Painter& painter, int x, int y) {
  if (!visible_) return;
  painter.PushClip({x, y, bounds_.w, bounds_.h});
  // Taken after the push, so a Paint that throws loses only the clips it added; the children are
  // still drawn and PopClip still matches.
  const size_t depth = painter.ClipDepth();
  try {
    Paint(painter, x, y);
  } catch (...) {
    painter.RestoreClip(depth);
    painter.Failed(this, version_, std::current_exception());
  }
  for (bool windowed : {false, true}) {
    for (const auto& child : children_) {
      if (child->windowed_ == windowed) child->PaintTree(painter, x + child->bounds_.x, y + child->bounds_.y);
    }
  }
  painter.PopClip();
}

}  // namespace platform
