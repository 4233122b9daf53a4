#pragma once
// A picture that is not part of the UI atlas: any named texture of the texture library (a downloaded picture, a
// photo), or the part of it in its UV rect, stretched over the widget's rectangle. An empty name draws nothing.
#include "uikit/UIWidget.h"

#include <string>

namespace uikit {

class UITexture : public UIWidget {
public:
  const std::string& textureName() const { return textureName_; }
  void SetTexture(std::string name);
  // The part of the texture shown: (x, y, width, height) in 0-1 texture coordinates; the whole by default.
  const glm::vec4& uvRect() const { return uvRect_; }
  void SetUVRect(const glm::vec4& r);

protected:
  void OnFill(UIGeometry& g) override;

private:
  std::string textureName_;
  glm::vec4 uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace uikit
