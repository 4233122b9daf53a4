/*
 * Holds a body's owner and its sphere collider, looked up only when unset.
 */
#include "game/arcade/PlanetBody.h"

#include "engine/physics/Collider.h"
#include "game/model/PlanetSystem.h"

namespace game {

void PlanetBody::Awake() {
  if (!sphere) sphere = object().GetComponent<engine::SphereCollider>();
}

void PlanetBody::Config(PlanetSystem* owner) { planet_ = owner; }

} // namespace game
