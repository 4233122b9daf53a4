#pragma once
// The scene's object pool. Loose asteroids, effects, pull lines, life labels, radar pointers and background stars
// are reused instead of being made and destroyed: an idle copy waits, inactive, under a pool place named after its
// template, and is found again in constant time by that name. One per scene, reached through share().
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneSingleton.h"

#include <string>
#include <unordered_map>

namespace game {

class BufferControl : public engine::Behaviour, public engine::SceneSingleton<BufferControl> {
public:
  // Template name -> pool place (an empty child of the pool's object holding the idle copies as its children).
  std::unordered_map<std::string, engine::Ref<engine::Object>> buffer;

  // An idle copy of the template, or a new one named after it; detached to the scene root and still inactive when
  // it came from the pool: the caller places and activates it.
  engine::Object* GetBufferObject(const engine::Prefab& objectTemplate);
  // The same with the pool place given (from GetBufferPlace of the template's name).
  engine::Object* GetBufferObject(engine::Transform* place, const engine::Prefab& objectTemplate);
  // The pool place for a name, made on first use (child of the pool's object, local position zero, scale one).
  engine::Transform* GetBufferPlace(const std::string& key);
  // Deactivates the object and files it, at local position zero, under the place of its own name.
  void ReturnToBuffer(engine::Object* activeObject);

  // Hands an object back to the scene's pool, or destroys it when the scene has none.
  static void Release(engine::Object* activeObject);

  void Awake() override;
  void OnDestroy() override;
};

} // namespace game
