/*
 * Gives each renderer a material that stays shared until changes are wanted.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!ownsMaterial_) {
    // The copy starts from the shared material's current values; a later SetSharedMaterial makes
    // the next call copy again.
    material_ = material_ ? std::make_shared<Material>(*material_)
                          : std::make_shared<Material>(DefaultShader(), DefaultBlend());
    ownsMaterial_ = true;
  }
  return material_;
}

Bounds Renderer::worldBounds() const { return {transform().position(), glm::vec3(0.0f)}; }

} // namespace engine
