#pragma once
// The orbit menu's touch tracker: whether the screen is held (a press of the primary button, which a finger
// drives while the menu is open), whether the touch is on a UI widget, and where it is in UI units, so the menu
// can tell which ring of its target the finger is on.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Ray.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
}
namespace uikit {
class UIRoot;
}

namespace game {

class MenuTouchManager : public engine::Behaviour {
public:
  engine::Ref<uikit::UIRoot> root;
  engine::Ref<engine::Camera> uiCam;
  engine::Ray touchedRay;
  float uiHeight = 800.0f;
  float ratio = 1.0f;           // UI units per screen pixel
  glm::vec3 screenCenter{0.0f}; // half the screen size in pixels, z 0

  // Held since a press of the primary button (or a finger) and not yet released.
  bool isTouched() const { return isTouched_; }
  // Whether a press began since the last call (a tap shorter than the menu's 0.1 s poll still counts); clears it.
  bool ConsumePress();
  // Whether the ray from the UI camera through the mouse position meets any collider (a button, a panel's
  // blocker); the ray is kept in touchedRay.
  bool doHitAnyUI();
  // The mouse position relative to the screen centre, in UI units.
  glm::vec3 UIPosition() const;

  void Start() override;
  // Fingers are reported as the mouse while the menu is open.
  void OnEnable() override;
  void OnDisable() override;
  // Tracks presses and releases; follows a change of window size.
  void Update() override;

private:
  void Measure();
  bool isTouched_ = false;
  bool pressedSincePoll_ = false;
};

} // namespace game
