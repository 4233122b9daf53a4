#pragma once
// Keeps a menu's content on screen in any window shape: every frame (and when it is shown) its object is scaled
// uniformly so that a content rectangle of designSize UI units, centred on the object, fits inside the UI root's
// screen less a margin on each side. It never scales up: on screens with room the content keeps its design size.
#include "engine/core/Behaviour.h"

#include <glm/vec2.hpp>

namespace uikit {
class UIRoot;
}

namespace game {

class MenuFit : public engine::Behaviour {
public:
  glm::vec2 designSize{1200.0f, 700.0f};
  float margin = 16.0f; // UI units kept free on each side
  engine::Ref<uikit::UIRoot> root;

  // The scale that fits content of that size on a screen of that size (UI units), at most 1.
  static float FitScale(glm::vec2 content, glm::vec2 screen, float margin);
  void Apply();
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
};

} // namespace game
