#include "game/bodies/RingShadow.h"

#include "engine/render/Material.h"
#include "game/bodies/BodyLook.h"
#include "game/model/PlanetSystem.h"
#include "game/model/RingControl.h"

#include <algorithm>

namespace game {
namespace {

// Materials count their changes, and what is drawn with them is grouped again after one: a value that stays the same
// frame after frame (a planet's rings seldom move against it) is not set again.
void Keep(engine::Material& m, int id, const glm::vec4& v) {
  if (m.GetVector(id) != v) m.SetVector(id, v);
}
void Keep(engine::Material& m, int id, float f) {
  if (m.GetFloat(id) != f) m.SetFloat(id, f);
}

} // namespace

void RingShadow::LateUpdate() {
  if (!planet_) planet_ = object().GetComponent<PlanetSystem>();
  PlanetSystem* planet = planet_.get();
  if (!planet) return;
  engine::Material* surface = OwnMaterial(planet->image);
  if (!surface) return;
  static const int planeId = engine::ShaderProperty::ID("_RingPlane");
  static const int sizeId = engine::ShaderProperty::ID("_RingSize");
  static const int radiusId = engine::ShaderProperty::ID("_PlanetRadius");
  RingControl* first = nullptr;
  float inner = 0.0f, outer = 0.0f;
  const float body = kBodyRadius * std::max(planet->image->transform().lossyScale().x, 1e-4f);
  for (const auto& ring : planet->rings) {
    if (!ring || !ring->object().activeInHierarchy()) continue;
    const float scale = ring->transform().lossyScale().x;
    if (!first) {
      first = ring.get();
      inner = kInnerRadius * scale;
    }
    outer = std::max(outer, kOuterRadius * scale);
    if (engine::Material* m = OwnMaterial(&ring->object())) Keep(*m, radiusId, body / std::max(scale, 1e-4f));
  }
  if (!first) {
    if (hadRings_) Keep(*surface, planeId, glm::vec4(0.0f));
    hadRings_ = false;
    return;
  }
  hadRings_ = true;
  const glm::vec3 normal = glm::normalize(first->transform().up());
  Keep(*surface, planeId, glm::vec4(normal, 1.0f));
  Keep(*surface, sizeId, glm::vec4(inner, outer, 0.0f, 0.0f));
}

} // namespace game
