/*
 * Builds the two gravity prefabs on first use, both from the same trigger sphere and field.
 */
#include "game/arcade/FlightTemplates.h"

#include "engine/physics/Collider.h"
#include "game/arcade/SolarGravity.h"
#include "game/contact/GravityField.h"

namespace game::FlightTemplates {

namespace {
// The field is given the very collider made here, and the sphere is a trigger so that it reports
// overlaps without pushing bodies.
GravityField* AddField(engine::Object& root) {
  auto* sphere = root.AddComponent<engine::SphereCollider>();
  sphere->SetTrigger(true);
  auto* field = root.AddComponent<GravityField>();
  field->sphere = sphere;
  return field;
}
} // namespace

const engine::Prefab& BodyGravityField() {
  static const engine::Prefab prefab("GravityField", [](engine::Object& root) { AddField(root); });
  return prefab;
}

const engine::Prefab& SolarGravityField() {
  static const engine::Prefab prefab("SolarGravityField", [](engine::Object& root) {
    // SolarGravity is linked to the field on its own object.
    GravityField* field = AddField(root);
    root.AddComponent<SolarGravity>()->gravity = field;
  });
  return prefab;
}

} // namespace game::FlightTemplates
