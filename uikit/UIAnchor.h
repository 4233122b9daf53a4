#pragma once
// Keeps a UI element at a side or corner of the screen: each frame its position becomes that point of the UI
// root's rectangle plus relativeOffset (fractions of the screen) plus pixelOffset (screen pixels, converted to UI
// units). Layout helpers shift elements by changing pixelOffset.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace uikit {

class UIAnchor : public engine::Behaviour {
public:
  enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };
  Side side = Side::Center;
  glm::vec2 relativeOffset{0.0f};
  glm::vec2 pixelOffset{0.0f};
  // Placed the moment the element is shown, so a menu opened during a frame is drawn in place in that frame (its
  // Start and LateUpdate only come with the next one).
  void OnEnable() override { Apply(); }
  // Also run while the game is paused (anchors follow window resizes at once).
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }
  // Places the element now.
  void Apply();
};

} // namespace uikit
