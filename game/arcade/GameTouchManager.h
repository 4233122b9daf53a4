#pragma once
// The arcade's touch and wheel input: a tap anywhere but on a control of the display thrusts the player's system
// away from the tapped point; a two-finger pinch or the mouse wheel zooms the arcade camera. While a menu of the
// display shows (the arcade is paused) none of it acts: a tap beside the menu's buttons, or on its backing, does
// nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Gestures.h"
#include "engine/render/Ray.h"

#include <glm/vec2.hpp>

namespace engine {
class Camera;
}

namespace game {

class GameCamControl;
class GameUIControl;
class PlayerControl;

class GameTouchManager : public engine::Behaviour {
public:
  engine::Ref<engine::Camera> uiCam;
  engine::Ref<GameCamControl> cam;
  engine::Ref<PlayerControl> control;
  // The display whose menus hold the input (none: never held).
  engine::Ref<GameUIControl> display;
  // The ray of the last tap, from the UI camera.
  engine::Ray touchedRay;

  // Whether the screen point (pixels, origin bottom-left) lies on a control of the display: a ray from the UI
  // camera through it, of unlimited length, hits a collider on a layer that camera draws.
  bool doHitAnyUI(const glm::vec2& screenPosition);
  // A tap: off the display's controls, a thrust away from the tapped world point.
  void OnTouched(const engine::Finger& finger);
  // Every frame with fingers down: with exactly two, zoom by (pinch scale - 1) / 3.
  void OnGesture(const engine::GestureEvent& gesture);
  // Whether a menu of the display holds the input.
  bool isHeldByMenu() const;

  // Multi-touch on, and taps and gestures subscribed while enabled.
  void OnEnable() override;
  void OnDisable() override;
  // The wheel: a vertical delta above 1 (either way) zooms by delta / 100.
  void Update() override;

private:
  engine::Subscription gesture_;
  engine::Subscription tap_;
};

} // namespace game
