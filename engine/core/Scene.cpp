/*
 * Keeps every object of a scene in one flat owning list, children as well as roots, so a root is
 * found by testing for a transform without a parent. Take and Adopt move the ownership of an
 * object out of one scene's list and into another's. The static scene functions at the end hold no
 * state and forward to the running Engine.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

Object* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<Object>(new Object(*this, std::move(name))));
  Object* o = objects_.back().get();
  // False leaves the local values as they are, to be read relative to the parent.
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

std::vector<Object*> Scene::rootObjects() const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (!o->transform().parent() && !o->isDestroyed()) out.push_back(o.get());
  return out;
}

Object* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& o : objects_)
    if (!o->transform().parent() && !o->isDestroyed() && o->name() == rootName) {
      if (slash == std::string_view::npos) return o.get();
      // A miss under one root goes on to the next root of the same name.
      if (Object* found = o->FindChild(path.substr(slash + 1))) return found;
    }
  return nullptr;
}

// Moves out only this one entry; children are entries of their own. An object not in this scene
// gives nullptr.
std::unique_ptr<Object> Scene::Take(Object* o) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<Object> out = std::move(*it);
  objects_.erase(it);
  return out;
}

void Scene::Adopt(std::unique_ptr<Object> o) {
  o->scene_ = this;
  objects_.push_back(std::move(o));
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
  Engine::Get().RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::HasScene(std::string_view name) { return Engine::Get().HasScene(name); }
bool SceneManager::LoadScene(std::string_view name) { return Engine::Get().LoadScene(name); }
const std::string& SceneManager::activeSceneName() { return Engine::Get().activeScene().name(); }
Scene& SceneManager::activeScene() { return Engine::Get().activeScene(); }

} // namespace engine
