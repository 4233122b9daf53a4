#pragma once
// A button: a widget (usually a sliced sprite with a label under it) that calls a method by name on a target
// object when clicked, plus any callbacks added in code. The call is ignored when the target is gone or has no such
// method. The button tints its widget for hover, press and disabled states and keeps a box collider the size of
// the widget so that touches find it.
#include "engine/core/Behaviour.h"
#include "uikit/UIEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace uikit {

class UIWidget;

class UIButton : public engine::Behaviour, public UIEventListener {
public:
  engine::Ref<engine::Object> target;
  std::string functionName;
  std::vector<std::function<void()>> onClick;
  glm::vec4 hoverTint{1.1f, 1.1f, 1.1f, 1.0f};
  glm::vec4 pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
  glm::vec4 disabledTint{0.5f, 0.5f, 0.5f, 1.0f};

  bool isEnabled() const { return isEnabled_; }
  // A disabled button ignores clicks and shows its disabled tint.
  void SetEnabled(bool e);
  // Clicks the button as a press and release over it would.
  void Click();

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnPress(bool pressed) override;
  void OnClick() override;
  void OnHover(bool over) override;

  // Fits the collider to the widget now.
  void FitCollider();

private:
  void ApplyTint();
  UIWidget* widget() const;
  bool isEnabled_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
  glm::vec4 baseColor_{1.0f};
  bool baseKnown_ = false;
};

} // namespace uikit
