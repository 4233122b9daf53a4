#pragma once
// A picture from the UI atlas: plain, sliced (its border kept unstretched, for panels and buttons) or filled (a
// part of it shown, for progress bars and charge rings).
#include "uikit/UIWidget.h"

#include <string>

namespace uikit {

class UISprite : public UIWidget {
public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillDirection { Horizontal, Vertical, Radial360 };

  const std::string& spriteName() const { return spriteName_; }
  void SetSprite(std::string name);
  Type type() const { return type_; }
  void SetType(Type t);
  FillDirection fillDirection() const { return fillDirection_; }
  void SetFillDirection(FillDirection d);
  float fillAmount() const { return fillAmount_; }
  // 0..1; values outside are clamped.
  void SetFillAmount(float f);
  // Makes the widget the sprite's size in pixels (1 UI unit per pixel).
  void MakePixelPerfect();

protected:
  void OnFill(UIGeometry& g) override;

private:
  void FillSliced(UIGeometry& g) const;
  void FillRadial(UIGeometry& g) const;
  std::string spriteName_ = "white";
  Type type_ = Type::Simple;
  FillDirection fillDirection_ = FillDirection::Horizontal;
  float fillAmount_ = 1.0f;
};

} // namespace uikit
