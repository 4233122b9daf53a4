/*
 * Builds object trees from a prefab's stored function, with each build bracketed by an engine
 * batch that opens and closes with a BuildBatch's lifetime.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"

namespace engine {

Object* Prefab::Instantiate(Transform* parent) const {
  if (!build_) return nullptr;
  BuildBatch batch;
  Object* root = CreateObject(name_, parent);
  build_(*root);
  return root;
}

Object* Instantiate(const Prefab& prefab, Transform* parent) { return prefab.Instantiate(parent); }

Object* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
  if (!prefab) return nullptr;
  // Encloses the batch inside prefab.Instantiate, so Awake waits until position and rotation are
  // set too.
  BuildBatch batch;
  Object* root = prefab.Instantiate(parent);
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  return root;
}

BuildBatch::BuildBatch() { Engine::Get().OpenBatch(); }
BuildBatch::~BuildBatch() { Engine::Get().CloseBatch(); }

} // namespace engine
