#pragma once
// A bar that shows a value from 0 to 1 by filling its foreground sprite.
#include "engine/core/Behaviour.h"

namespace uikit {

class UISprite;

class UIProgressBar : public engine::Behaviour {
public:
  engine::Ref<UISprite> foreground;
  float value() const { return value_; }
  // Clamped to 0..1.
  void SetValue(float v);

private:
  float value_ = 0.0f;
};

} // namespace uikit
