/*
 * Computes the anchor point in the UI root's space, with the centre at zero, and moves the element
 * there through world space, so the parents in between don't matter; with no UIRoot found the
 * element stays put.
 */
#include "uikit/UIAnchor.h"

#include "uikit/UIRoot.h"

namespace uikit {

void UIAnchor::Apply() {
  UIRoot* root = object().GetComponentInParent<UIRoot>();
  if (!root) return;
  const glm::vec2 half = root->size() * 0.5f;
  glm::vec2 p(0.0f);
  switch (side) {
  case Side::BottomLeft:
    p = {-half.x, -half.y};
    break;
  case Side::Left:
    p = {-half.x, 0};
    break;
  case Side::TopLeft:
    p = {-half.x, half.y};
    break;
  case Side::Top:
    p = {0, half.y};
    break;
  case Side::TopRight:
    p = {half.x, half.y};
    break;
  case Side::Right:
    p = {half.x, 0};
    break;
  case Side::BottomRight:
    p = {half.x, -half.y};
    break;
  case Side::Bottom:
    p = {0, -half.y};
    break;
  case Side::Center:
    break;
  }
  // For a root of 1000 x 600, TopRight starts at (500, 300); a relativeOffset of (-0.1, 0) brings
  // it to (400, 300).
  p += relativeOffset * root->size() + pixelOffset * root->pixelSizeAdjustment();
  // The anchor's point is in the root's space; convert to the parent's.
  const glm::vec3 world = root->transform().TransformPoint({p.x, p.y, 0.0f});
  // The local z is put back afterwards, because SetPosition would replace it with that of the
  // root's plane.
  const glm::vec3 z = transform().localPosition();
  transform().SetPosition(world);
  glm::vec3 local = transform().localPosition();
  local.z = z.z;
  transform().SetLocalPosition(local);
}

} // namespace uikit
