#pragma once
// The top of a UI: it scales so that the screen is manualHeight UI units tall, whatever its pixel size, and the
// width follows the screen's aspect (down to minimumWidth: a narrower screen is made taller instead). The UI camera
// under it is orthographic and sized to match. Widgets live in
// UI units with the origin at the root, y up. The root is placed far from the game's world so that rays from the
// UI camera meet only UI colliders.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace uikit {

class UIRoot : public engine::Behaviour {
public:
  // The design height in UI units (800 on wide screens, 1000 on nearly square ones).
  int manualHeight = 800;
  // The narrowest width, in UI units, that the root's layout is drawn for (a 1:1 screen at 1000 for the game's
  // layouts; a layout made for narrow screens sets less). A screen narrower than that at the design height (a phone
  // or a tablet held upright) is made taller in UI units instead, so that every control stays whole on it.
  int minimumWidth = 1000;
  // The height in UI units the screen has: the design height, or more on a screen held upright.
  int activeHeight() const;
  // UI units per screen pixel.
  float pixelSizeAdjustment() const;
  // The screen's size in UI units.
  glm::vec2 size() const;

  void Awake() override;
  void LateUpdate() override;
  // Re-fits the camera to the current screen now (the host calls it after a resize).
  void Refit();

  // Where roots are placed in the world.
  static constexpr float kWorldOffsetY = -100000.0f;
  // The first root in the running scene, or nullptr.
  static UIRoot* first();
};

} // namespace uikit
