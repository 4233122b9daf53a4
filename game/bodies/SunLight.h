#pragma once
// Tells the shader of a planet, moon or ring where its light comes from: every frame (after movement) the material
// parameter "_Sun" of the renderer on this object is set to the world position of the light source. When the light
// source is gone the last value stays.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class SunLight : public engine::Behaviour {
public:
  engine::Ref<engine::Object> sunPosition; // the light source, or none
  engine::Ref<engine::MeshRenderer> image; // the renderer on this object, taken in Awake

  void Awake() override;
  void LateUpdate() override;
  // nullptr clears the light source.
  void ConfigSunPosition(engine::Object* position);
};

} // namespace game
