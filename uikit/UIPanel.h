#pragma once
// A group of widgets drawn together: its depth orders it against other panels (higher on top) and its alpha fades
// all of it. Menus are panels shown and hidden by activating their objects.
#include "uikit/UIRect.h"

namespace uikit {

class UIPanel : public UIRect {
public:
  int depth = 0;
  float alpha() const override { return alpha_; }
  void SetAlpha(float a) override { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }

private:
  float alpha_ = 1.0f;
};

} // namespace uikit
