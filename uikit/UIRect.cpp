/*
 * Climbs the transform parents to find the enclosing rect and to multiply alphas down the tree.
 */
#include "uikit/UIRect.h"

namespace uikit {

UIRect* UIRect::parentRect() const {
  for (const engine::Transform* t = transform().parent(); t; t = t->parent())
    if (auto* r = t->object().GetComponent<UIRect>()) return r;
  return nullptr;
}

float UIRect::finalAlpha() const {
  float a = alpha();
  for (const engine::Transform* t = transform().parent(); t && a > 0.0f; t = t->parent())
    if (auto* r = t->object().GetComponent<UIRect>()) {
      // Uses the ancestor's own alpha, not finalAlpha(), so no level is counted twice.
      a *= r->alpha();
    }
  return a;
}

} // namespace uikit
