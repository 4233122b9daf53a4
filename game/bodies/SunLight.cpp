#include "game/bodies/SunLight.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void SunLight::Awake() {
  if (!image) image = object().GetComponent<engine::MeshRenderer>();
}

void SunLight::LateUpdate() {
  if (!sunPosition) return;
  if (!image) image = object().GetComponent<engine::MeshRenderer>();
  if (!image) return;
  static const int sunId = engine::ShaderProperty::ID("_Sun"); // every body, every frame: no name lookup
  image->material()->SetVector(sunId, glm::vec4(sunPosition->transform().position(), 0.0f));
}

// The shader gets the new light at once, not only from the next frame's update.
void SunLight::ConfigSunPosition(engine::Object* position) {
  sunPosition = position;
  LateUpdate();
}

} // namespace game
