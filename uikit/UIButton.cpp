/*
 * Turns pointer events into tints and clicks. The press and hover handlers record state, and
 * ApplyTint derives the widget's colour from that state and a remembered base colour. FitCollider
 * runs in LateUpdate so that the area rays hit follows the widget.
 */
#include "uikit/UIButton.h"

#include "engine/physics/Collider.h"
#include "uikit/UIWidget.h"

namespace uikit {

UIWidget* UIButton::widget() const { return object().GetComponent<UIWidget>(); }

void UIButton::Awake() {
  if (UIWidget* w = widget()) {
    baseColor_ = w->color();
    baseKnown_ = true;
  }
  FitCollider();
}

void UIButton::FitCollider() {
  auto* box = object().GetComponent<engine::BoxCollider>();
  if (!box) {
    box = object().AddComponent<engine::BoxCollider>();
    box->SetTrigger(false); // solid: hit by rays, never part of trigger pairs
  }
  if (UIWidget* w = widget()) {
    const glm::vec2 a = w->localMin(), b = w->localMax();
    const glm::vec3 size(b.x - a.x, b.y - a.y, 1.0f);
    const glm::vec3 center((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.0f);
    // Compared first, so an unchanged widget doesn't touch the collider each frame.
    if (box->size() != size) box->SetSize(size);
    if (box->center() != center) box->SetCenter(center);
  }
}

void UIButton::LateUpdate() { FitCollider(); }

void UIButton::SetEnabled(bool e) {
  isEnabled_ = e;
  ApplyTint();
}

void UIButton::OnDisable() {
  // A hidden button may not hear the release or the end of the hover, so both are forgotten here.
  hovered_ = pressed_ = false;
  ApplyTint();
}

void UIButton::ApplyTint() {
  UIWidget* w = widget();
  if (!w) return;
  if (!baseKnown_) {
    baseColor_ = w->color();
    baseKnown_ = true;
  }
  glm::vec4 tint(1.0f);
  if (!isEnabled_)
    tint = disabledTint;
  else if (pressed_)
    tint = pressedTint;
  else if (hovered_)
    tint = hoverTint;
  // Multiplying the base, not the current colour, keeps repeated tints from compounding. Alpha
  // comes from the widget, so a fade in progress survives; a channel of 0.95 under a 1.1 hover
  // tint is capped at 1.
  const glm::vec4 c = baseColor_ * glm::vec4(glm::vec3(tint), 1.0f);
  w->SetColor({glm::min(glm::vec3(c), glm::vec3(1.0f)), w->color().a});
}

void UIButton::OnPress(bool pressed) {
  pressed_ = pressed;
  ApplyTint();
}

void UIButton::OnHover(bool over) {
  hovered_ = over;
  ApplyTint();
}

void UIButton::OnClick() { Click(); }

void UIButton::Click() {
  if (!isEnabled_ || !object().activeInHierarchy()) return;
  // Copy: a callback may change the list (a menu switching its buttons).
  auto callbacks = onClick;
  for (auto& cb : callbacks) cb();
  // Read after the callbacks, so a callback may still change target or functionName.
  if (engine::Object* t = target.get(); t && !functionName.empty()) t->SendMessage(functionName);
}

} // namespace uikit
