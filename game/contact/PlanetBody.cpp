/*
 * Forwards trigger contacts to rules bound from outside, and holds the reference to the owning
 * body that those rules can ask for.
 */
#include "game/contact/PlanetBody.h"

#include "engine/physics/Collider.h"

#include <utility>

namespace game {

void PlanetBody::Awake() {
  if (!sphere) sphere = object().GetComponent<engine::SphereCollider>();
}

void PlanetBody::Config(engine::Ref<PlanetSystem> owner) { planet_ = std::move(owner); }

void PlanetBody::OnTriggerEnter(engine::Collider& other) {
  // With no rule bound, the contact is ignored.
  if (onContactEnter) onContactEnter(*this, other);
}

void PlanetBody::OnTriggerStay(engine::Collider& other) {
  if (onContactStay) onContactStay(*this, other);
}

} // namespace game
