#include "game/ui/TextureImage.h"

#include "engine/render/Texture.h"

#include <unordered_map>

namespace game {
namespace {
// How many widgets show each texture; a texture is in the library while this is above 0.
std::unordered_map<const engine::Texture*, int>& Users() {
  static std::unordered_map<const engine::Texture*, int> users;
  return users;
}
} // namespace

void TextureImage::SetTexture(std::shared_ptr<engine::Texture> texture) {
  if (texture == texture_) return;
  engine::TextureLibrary& library = engine::TextureLibrary::Shared();
  if (texture_) {
    auto it = Users().find(texture_.get());
    if (it != Users().end() && --it->second <= 0) {
      Users().erase(it);
      if (library.Find(texture_->name()) == texture_) library.Remove(texture_->name());
    }
  }
  texture_ = std::move(texture);
  if (texture_ && ++Users()[texture_.get()] == 1) library.Add(texture_);
  MarkChanged();
}

void TextureImage::OnDestroy() { SetTexture(nullptr); }

void TextureImage::OnFill(uikit::UIGeometry& g) {
  // Only a picture whose pixels are here is drawn: a slot still waiting for them (or one whose pixels were left to
  // the GPU) would show whatever the GPU last held under it, an earlier frame, instead of nothing.
  if (!texture_ || !texture_->hasPixels() || texture_->width() < 1 || texture_->height() < 1) return;
  g.texture = texture_->name();
  g.AddQuad(localMin(), localMax(), {0, 0}, {1, 1});
}

} // namespace game
