#pragma once
// The common base of panels and widgets: an alpha that multiplies down the UI tree, so fading a panel fades
// everything in it.
#include "engine/core/Behaviour.h"

namespace uikit {

class UIRect : public engine::Behaviour {
public:
  virtual float alpha() const = 0;
  virtual void SetAlpha(float a) = 0;
  // alpha times the final alpha of the nearest UIRect above (1 at the top).
  float finalAlpha() const;
  UIRect* parentRect() const;
};

} // namespace uikit
