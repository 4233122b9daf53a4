#pragma once
// The draining part of a star's, neutron star's or black hole's gravity field. A star of another system inside the
// field loses hit points every frame to the field's body, which heals a third as much, while a stream of particles
// flows from the star into it. A star drains only lighter stars; a neutron star or black hole drains any star. The
// drain goes on while the star stays inside, whatever the masses have become, and ends when it leaves. Only while an
// arcade runs does a star start being drained.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <utility>
#include <vector>

namespace game {

class AbsorbEffect;
class GravityField;
class PlanetSystem;

class DamageField : public engine::Behaviour {
public:
  // The gravity field beside this behaviour; its body (FieldPlanet) is the draining body. Taken from this object
  // when it wakes unless the template set it.
  engine::Ref<GravityField> field;
  // Each star being drained, in order of arrival, with its stream (none when the scene has no TemplateControl).
  std::vector<std::pair<engine::Ref<PlanetSystem>, engine::Ref<AbsorbEffect>>> Effects;

  // Starts draining otherPlanet when it is a star this field's body may drain (see above): stream level 1 for a
  // neutron star, 2 for a black hole, else 0; an entry already held for that star is replaced, its stream stopped.
  void AdsorbSeqeunce(PlanetSystem* otherPlanet);
  void NoAction() {}

  void Awake() override;
  // The drain, every frame: damage = ceil(frame time x (draining mass - star mass) / 120), at least 1, to the star;
  // the draining body heals damage / 3 (whole) when damage is above 2, else 1.
  void Update() override;
  // Another system's body entering the field: AdsorbSeqeunce.
  void OnTriggerEnter(engine::Collider& other) override;
  // A body leaving: its stream is stopped and its entry removed.
  void OnTriggerExit(engine::Collider& other) override;

private:
  PlanetSystem* drainer() const;
};

} // namespace game
