/*
 * Draws one named texture as a single quad over the widget's rectangle, rebuilding only when the
 * name or UV rect really changes.
 */
#include "uikit/UITexture.h"

namespace uikit {

void UITexture::SetTexture(std::string name) {
  if (name == textureName_) return;
  textureName_ = std::move(name);
  MarkChanged();
}

void UITexture::SetUVRect(const glm::vec4& r) {
  if (r == uvRect_) return;
  uvRect_ = r;
  MarkChanged();
}

void UITexture::OnFill(UIGeometry& g) {
  if (textureName_.empty()) return;
  g.texture = textureName_;
  // uvRect_ stores a corner and a size, hence the sums.
  g.AddQuad(localMin(), localMax(), {uvRect_.x, uvRect_.y}, {uvRect_.x + uvRect_.z, uvRect_.y + uvRect_.w});
}

} // namespace uikit
