#pragma once
// The arcade's camera: an orthographic view from above that follows the player's solar system and zooms between
// limits fixed from the size of that system. Configuring it also fixes the arcade's radar radius (how far the
// player sees, where new systems appear) from the widest view, and with it the removal radius.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace game {

class GameCamControl : public engine::Behaviour {
public:
  // The object followed (the player's system).
  engine::Ref<engine::Object> target;
  // The camera on this object, taken when it wakes unless the scene set it.
  engine::Ref<engine::Camera> cam;
  // Orthographic sizes (half the view's height, world units).
  float minZoom = 0.0f;
  float maxZoom = 0.0f;
  float currentZoom = 0.0f;

  // Zoom limits and start size; the view size becomes current; then the arcade's radar radius becomes
  // max x the camera's aspect x 1.1 (and the removal radius 35 more) when an arcade controller runs.
  void ConfigCam(engine::Transform* newTarget, float max, float min, float current);
  // Grows the view size by delta times itself (delta 0.02 is 2 % wider), kept within the limits; 0 changes
  // nothing.
  void ChangeZoom(float delta);
  // The world point under a screen point (pixels, origin bottom-left) on the camera's own plane.
  glm::vec3 WorldPosition(const glm::vec2& screenPosition) const;

  void Awake() override;
  // After movement: over the target's x and z, at the camera's own height.
  void LateUpdate() override;
};

} // namespace game
