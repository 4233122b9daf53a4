/*
 * Clamps a value to 0..1 and passes it to the foreground sprite as its fill amount.
 */
#include "uikit/UIProgressBar.h"

#include "uikit/UISprite.h"

#include <algorithm>
#include <cmath>

namespace uikit {

void UIProgressBar::SetValue(float v) {
  // std::clamp would let NaN through, so non-finite input becomes 0 first.
  value_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
  if (UISprite* s = foreground.get()) {
    s->SetType(UISprite::Type::Filled);
    s->SetFillAmount(value_);
  }
}

} // namespace uikit
