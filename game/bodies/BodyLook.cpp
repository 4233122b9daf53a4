/*
 * Both overloads end in one lookup that gives null for a missing image or renderer, so callers
 * test one pointer.
 */
#include "game/bodies/BodyLook.h"

#include "engine/render/MeshRenderer.h"

namespace game {

engine::Material* OwnMaterial(engine::Object* image) {
  if (!image) return nullptr;
  auto* r = image->GetComponent<engine::MeshRenderer>();
  return r ? r->material().get() : nullptr;
}

engine::Material* OwnMaterial(const engine::Ref<engine::Object>& image) { return OwnMaterial(image.get()); }

} // namespace game
