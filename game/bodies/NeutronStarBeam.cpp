/*
 * Sizes the trigger and the two images of a neutron star's beams, and forwards trigger events to
 * the star's control.
 */
#include "game/bodies/NeutronStarBeam.h"

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "game/bodies/BodyLook.h"
#include "game/bodies/NeutronStarControl.h"

namespace game {

void NeutronStarBeam::Config(float length, float planetSize, const GameDefine::PlanetColor& color) {
  // One box covers both beams, centred between them: length 1.5 gives a box 30 long.
  if (hitCollider) hitCollider->SetSize(glm::vec3(0.6f, 0.6f, length * 20.0f));
  for (size_t i = 0; i < beamImage.size(); ++i) {
    if (!beamImage[i]) continue;
    engine::Transform& t = beamImage[i]->transform();
    t.SetLocalScale(glm::vec3(1.0f, length, 1.0f));
    // Image 0 goes to the positive side and image 1 to the negative one; planetSize 0.2 places
    // them at z 0.2 and -0.2.
    t.SetLocalPosition(glm::vec3(0.0f, 0.0f, i == 0 ? planetSize : -planetSize));
    if (engine::Material* m = OwnMaterial(beamImage[i])) m->SetColor("_Color", color.color());
  }
}

void NeutronStarBeam::OnTriggerEnter(engine::Collider& other) {
  if (control) control->OnBeamHit(other);
}

void NeutronStarBeam::OnTriggerStay(engine::Collider& other) {
  if (control) control->OnBeamStay(other);
}

} // namespace game
