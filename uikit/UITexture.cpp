#include "uikit/UITexture.h"

namespace uikit {

void UITexture::SetTexture(std::string name) {
  if (name == textureName_) return;
  textureName_ = std::move(name);
  MarkChanged();
}

void UITexture::OnFill(UIGeometry& g) {
  if (textureName_.empty()) return;
  g.texture = textureName_;
  g.AddQuad(localMin(), localMax(), {0, 0}, {1, 1});
}

} // namespace uikit
