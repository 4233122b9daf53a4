#pragma once
// Turns a point of the arcade's world into a point of its UI: the arcade camera's screen point, then the UI
// camera's world point of it at depth 0. Life labels use it to sit over their bodies. One per scene, reached
// through share().
#include "engine/core/Behaviour.h"
#include "engine/core/SceneSingleton.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace game {

class ScreenPosition : public engine::Behaviour, public engine::SceneSingleton<ScreenPosition> {
public:
  engine::Ref<engine::Camera> mainCam; // the arcade camera, set in the scene
  engine::Ref<engine::Camera> uiCam;   // set in the scene

  // The UI world point over a world position; the position itself when a camera is missing.
  glm::vec3 WorldToUI(const glm::vec3& position) const;

  void Awake() override { Publish(); }
  void OnDestroy() override { Withdraw(); }
};

} // namespace game
