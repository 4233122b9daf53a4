/*
 * Keeps idle objects as children of one place per template name and hands them out again before
 * building new copies. The object's name links both directions: taking looks under the template's
 * name, and returning files the object under its own. Release is the way back for code that cannot
 * know whether the scene has a pool.
 */
#include "game/contact/BufferControl.h"

#include "engine/platform/Log.h"

namespace game {

namespace {} // namespace

void BufferControl::Awake() { Publish(); }

void BufferControl::OnDestroy() { Withdraw(); }

engine::Transform* BufferControl::GetBufferPlace(const std::string& key) {
  auto it = buffer.find(key);
  // An entry whose object is gone fails the second test; a new place then replaces it under the
  // same key.
  if (it != buffer.end() && it->second) return &it->second->transform();
  engine::Object* place = engine::CreateObject(key, &transform());
  place->transform().SetLocalPosition(glm::vec3(0.0f));
  place->transform().SetLocalScale(1.0f);
  buffer[key] = place;
  return &place->transform();
}

engine::Object* BufferControl::GetBufferObject(const engine::Prefab& objectTemplate) {
  return GetBufferObject(GetBufferPlace(objectTemplate.name()), objectTemplate);
}

engine::Object* BufferControl::GetBufferObject(engine::Transform* place, const engine::Prefab& objectTemplate) {
  if (place) {
    // Idle copies destroyed by someone else are still listed until the end of the frame; pass over them.
    for (engine::Transform* child : place->children()) {
      if (child->object().isDestroyed()) continue;
      // Return straight after detaching, since this changes the list of children the loop is
      // walking.
      child->SetParent(nullptr);
      return &child->object();
    }
  }
  engine::Object* copy = engine::Instantiate(objectTemplate);
  if (!copy) {
    engine::Log::Error("pool: template '{}' builds nothing", objectTemplate.name());
    return nullptr;
  }
  // ReturnToBuffer files by name, so a copy must keep this one while in use.
  if (place) copy->SetName(place->object().name());
  return copy;
}

void BufferControl::ReturnToBuffer(engine::Object* activeObject) {
  if (!activeObject || activeObject->isDestroyed()) return;
  activeObject->SetActive(false);
  engine::Transform* place = GetBufferPlace(activeObject->name());
  activeObject->transform().SetParent(place);
  activeObject->transform().SetLocalPosition(glm::vec3(0.0f));
}

void BufferControl::Release(engine::Object* activeObject) {
  if (!activeObject) return;
  if (BufferControl* pool = share())
    pool->ReturnToBuffer(activeObject);
  else
    engine::Destroy(activeObject);
}

} // namespace game
