/*
 * Follows each pointer from press to release. Update feeds touches, or the mouse when there are
 * none, into Press, Move and Release, which share one Pointer entry per id; the object picked at
 * the press gets the drags and the release wherever the pointer goes. Pick is the common hit test
 * for presses, clicks, hover and IsOverUI.
 */
#include "uikit/UICamera.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "uikit/UIEvents.h"
#include "uikit/UIWidget.h"

#include <limits>

namespace uikit {
namespace {
constexpr int kMouseId = -1;
engine::Ref<engine::Object> globalHover;

// Gives the first live listener among the object's components; a second one on the same object
// gets no listener calls from here.
UIEventListener* ListenerOf(engine::Object& o) {
  for (const auto& c : o.components())
    if (auto* l = dynamic_cast<UIEventListener*>(c.get()); l && !c->isPendingDestroy()) return l;
  return nullptr;
}

// Widgets stack by panel depth, then depth; the collider's object may be the widget or its parent.
long long StackOrder(engine::Object& o) {
  const UIWidget* w = o.GetComponent<UIWidget>();
  if (!w) w = o.GetComponentInChildren<UIWidget>();
  if (!w) return std::numeric_limits<int>::min();
  // The factor puts panel depth first: panel 2, depth 5 gives 2000005 and beats panel 1, depth 900
  // at 1000900. This holds while widget depths span less than a million.
  return static_cast<long long>(w->panelDepth()) * 1000000LL + w->depth;
}
} // namespace

engine::Camera* UICamera::camera() const { return object().GetComponent<engine::Camera>(); }

engine::Object* UICamera::Pick(glm::vec2 screen) const {
  engine::Camera* cam = camera();
  if (!cam || !cam->isActiveAndEnabled()) return nullptr;
  const engine::Ray ray = cam->ScreenPointToRay(screen);
  engine::Object* best = nullptr;
  long long bestOrder = std::numeric_limits<long long>::min();
  for (const auto& hit : engine::Physics::RaycastAll(ray, std::numeric_limits<float>::infinity(), cam->cullingMask())) {
    engine::Collider* c = hit.collider.get();
    if (!c) continue;
    engine::Object& o = c->object();
    // Colliders without a listener are passed over, so they don't block an element behind them.
    if (!ListenerOf(o)) continue;
    const long long order = StackOrder(o);
    // Strictly greater, so on a tie the hit that RaycastAll lists first wins.
    if (!best || order > bestOrder) {
      best = &o;
      bestOrder = order;
    }
  }
  return best;
}

bool UICamera::IsOverUI(glm::vec2 screen) {
  engine::Engine* e = engine::Engine::TryGet();
  if (!e) return false;
  for (UICamera* c : e->activeScene().FindObjectsOfType<UICamera>())
    if (c->Pick(screen)) return true;
  return false;
}

engine::Object* UICamera::hoveredObject() { return globalHover.get(); }

void UICamera::Press(int id, glm::vec2 pos) {
  Pointer& p = pointers_[id];
  p.start = pos;
  p.dragged = false;
  p.pressed = Pick(pos);
  if (engine::Object* o = p.pressed.get())
    if (auto* l = ListenerOf(*o)) l->OnPress(true);
}

void UICamera::Move(int id, glm::vec2 pos, glm::vec2 delta) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  // Measured from the press point and not reset before the release: going 50 pixels out and back
  // is no click at the default threshold of 40.
  if (glm::length(pos - p.start) > clickThreshold) p.dragged = true;
  if (engine::Object* o = p.pressed.get())
    if (auto* l = ListenerOf(*o)) l->OnDrag(delta);
}

void UICamera::Release(int id, glm::vec2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Copied and erased before any listener runs, so the callbacks find this pointer already gone
  // from the map.
  Pointer p = it->second;
  pointers_.erase(it);
  engine::Object* o = p.pressed.get();
  if (!o) return;
  if (auto* l = ListenerOf(*o)) l->OnPress(false);
  // The press may have destroyed or hidden it.
  if (!p.pressed || !o->activeInHierarchy()) return;
  // A click needs the same object to be on top again at the release point.
  if (!p.dragged && Pick(pos) == o)
    if (auto* l = ListenerOf(*o)) {
      l->OnClick();
      // OnClick may have destroyed the object, hence the second test of the Ref.
      if (p.pressed) o->SendMessage("OnClick", {}, engine::SendMessageOptions::DontRequireReceiver);
    }
}

void UICamera::Update() {
  using engine::Input;
  const int touches = Input::touchCount();
  bool usedTouches = false;
  for (int i = 0; i < touches; ++i) {
    const engine::Touch t = Input::GetTouch(i);
    usedTouches = true;
    switch (t.phase) {
    case engine::TouchPhase::Began:
      Press(t.fingerId, t.position);
      break;
    case engine::TouchPhase::Moved:
      Move(t.fingerId, t.position, t.deltaPosition);
      break;
    case engine::TouchPhase::Stationary:
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      Release(t.fingerId, t.position);
      break;
    }
  }
  // A frame with touches leaves the mouse and hover state as they were.
  if (usedTouches) return;
  const glm::vec2 mouse = Input::mousePosition();
  static glm::vec2 lastMouse = mouse;
  if (Input::GetMouseButtonDown(0))
    Press(kMouseId, mouse);
  else if (Input::GetMouseButton(0))
    Move(kMouseId, mouse, mouse - lastMouse);
  // Not part of the chain above, so a press and release within one frame both count.
  if (Input::GetMouseButtonUp(0)) Release(kMouseId, mouse);
  lastMouse = mouse;
  if (Input::mousePresent()) {
    engine::Object* over = Pick(mouse);
    if (over != hovered_.get()) {
      if (engine::Object* old = hovered_.get())
        if (auto* l = ListenerOf(*old)) l->OnHover(false);
      hovered_ = over;
      if (over)
        if (auto* l = ListenerOf(*over)) l->OnHover(true);
    }
    globalHover = hovered_;
  }
}

} // namespace uikit
