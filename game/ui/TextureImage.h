#pragma once
// A widget that shows a whole texture made at run time (a photo read from a file), stretched over its rectangle.
// The renderer finds UI textures by name in the shared texture library, so a texture is put there under its own
// name while at least one of these widgets shows it, and taken out when the last one lets it go (cleared,
// given another texture, or destroyed). Name such textures "ui/..." uniquely.
#include "uikit/UIWidget.h"

#include <memory>

namespace engine {
class Texture;
}

namespace game {

class TextureImage : public uikit::UIWidget {
public:
  // Shows texture (nullptr shows nothing).
  void SetTexture(std::shared_ptr<engine::Texture> texture);
  const std::shared_ptr<engine::Texture>& texture() const { return texture_; }
  void OnDestroy() override;

protected:
  void OnFill(uikit::UIGeometry& g) override;

private:
  std::shared_ptr<engine::Texture> texture_;
};

} // namespace game
