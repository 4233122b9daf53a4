/*
 * Keeps a field's stored size and the radius of its trigger sphere equal.
 */
#include "game/contact/GravityField.h"

#include "engine/physics/Collider.h"

namespace game {

void GravityField::Awake() {
  if (!sphere) sphere = object().GetComponent<engine::SphereCollider>();
}

void GravityField::ConfigSize(float newSize) {
  size = newSize;
  // Looked up here as well, so that sizing also works before Awake has run.
  if (!sphere) sphere = object().GetComponent<engine::SphereCollider>();
  if (sphere) sphere->SetRadius(newSize);
}

} // namespace game
