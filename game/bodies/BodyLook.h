#pragma once
// Small helpers shared by the body looks: the own material of an image's renderer, and the guard every kind uses
// before touching a record.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
}

namespace game {

// The renderer's own copy of the material on image (so bodies never share colours), or nullptr when image is gone
// or draws nothing.
engine::Material* OwnMaterial(const engine::Ref<engine::Object>& image);
engine::Material* OwnMaterial(engine::Object* image);

} // namespace game
