#pragma once
// A plain button of the arcade's display with a key of its own: pressing it (by touch, bound in the scene, or by
// its key, polled every frame) calls functionName on target by name; nothing when target is gone or has no such
// method.
#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"

#include <string>

namespace uikit {
class UILabel;
class UISprite;
} // namespace uikit

namespace game {

class SimpleButton : public engine::Behaviour {
public:
  // Set in the scene.
  engine::Ref<engine::Object> target;
  std::string functionName;
  engine::KeyCode keyCode = engine::KeyCode::None;
  engine::Ref<uikit::UILabel> keyLabel;
  engine::Ref<uikit::UISprite> image;

  SimpleButton();
  void OnButtonPressed();
  void Update() override;
};

} // namespace game
