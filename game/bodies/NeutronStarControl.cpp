/*
 * Configures a neutron star from its record, spins its beams and acts on the colliders they touch.
 * NeutronStarBeam passes trigger events to OnBeamHit and OnBeamStay, which pick out the target,
 * apply damage and play an effect at the point nearest the star. The planet reference tells own
 * bodies from foreign ones.
 */
#include "game/bodies/NeutronStarControl.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/bodies/AsteroidControl.h"
#include "game/bodies/NeutronStarBeam.h"
#include "game/contact/EffectControl.h"
#include "game/contact/GravityField.h"
#include "game/contact/PlanetBody.h"
#include "game/contact/TemplateControl.h"
#include "game/model/PlanetSystem.h"

namespace game {

NeutronStarControl::NeutronStarControl() {
  RegisterHandler("PlanetUpgrade", [this](float scale) { PlanetUpgrade(scale); });
}

void NeutronStarControl::Config(const std::shared_ptr<GameDefine::NeutronDetail>& detail) {
  if (!detail) {
    engine::Log::Error("NeutronStarControl: no record given; the neutron star is left unconfigured");
    return;
  }
  if (image) image->transform().SetLocalScale(detail->size);
  if (beamImage) beamImage->transform().SetLocalEulerAngles(detail->axis.angle());
  beamRate = detail->beamRate;
  beamPower = detail->beamPower;
  // The star's size is also the distance of each beam image from the centre. PlanetUpgrade does
  // not call this again, so the images keep that distance when the star is resized.
  if (beam) beam->Config(detail->beamLength, detail->size, detail->beamColor);
  if (gravity) {
    gravity->power = 34;
    // The field keeps one size whatever the star's size.
    gravity->ConfigSize(2);
    gravity->SetMyPlanet(planet.get());
  }
  if (planet) planet->ConfigDetail(detail);
}

void NeutronStarControl::Update() {
  // Scaling by the frame time makes the spin independent of frame rate: at beamRate 150 a full
  // turn takes 2.4 seconds.
  if (beamImage) beamImage->transform().Rotate(glm::vec3(0.0f, engine::Time::deltaTime() * beamRate, 0.0f));
}

glm::vec3 NeutronStarControl::NearestPoint(engine::Collider& other) const {
  return other.ClosestPoint(transform().position());
}

void NeutronStarControl::OnBeamHit(engine::Collider& other) {
  // The search goes up through the parents, so a collider on a child of the asteroid is recognised
  // as well. An absorbed asteroid falls through and is treated like any other collider.
  if (auto* asteroid = other.object().GetComponentInParent<AsteroidControl>()) {
    if (!asteroid->absorbed) {
      ExplosionEffect(NearestPoint(other), 1);
      return;
    }
  }
  OnBeamStay(other);
}

void NeutronStarControl::OnBeamStay(engine::Collider& other) {
  auto* body = other.object().GetComponent<PlanetBody>();
  PlanetSystem* target = body ? body->planet() : nullptr;
  // Without its own planet the star cannot tell friend from foe, so nothing is damaged.
  if (!target || !planet) return;
  if (planet->isSameSolar(target) || target->isBlackHole()) return;
  // Runs once on entry and again on each stay event: with beamPower 150, an entry and nine stays
  // pass on 1500 in total.
  target->DamageByOthers(beamPower);
  ExplosionEffect(NearestPoint(other), 2);
}

void NeutronStarControl::ExplosionEffect(const glm::vec3& position, int index) {
  TemplateControl* templates = TemplateControl::share();
  if (!templates) return;
  EffectControl* effect = templates->GetExplosion(index);
  if (!effect) return;
  effect->transform().SetPosition(position);
  effect->Play();
}

void NeutronStarControl::PlanetUpgrade(float scale) {
  if (image) image->transform().SetLocalScale(scale);
}

} // namespace game
