#pragma once
// A picture that is not part of the UI atlas: any named texture of the texture library (a downloaded picture, a
// photo), stretched over the widget's rectangle. An empty name draws nothing.
#include "uikit/UIWidget.h"

#include <string>

namespace uikit {

class UITexture : public UIWidget {
public:
  const std::string& textureName() const { return textureName_; }
  void SetTexture(std::string name);

protected:
  void OnFill(UIGeometry& g) override;

private:
  std::string textureName_;
};

} // namespace uikit
