#pragma once
// A scene: the objects of one screen of the game (title, editor, arcade ...). Scenes are registered by name with a
// builder that creates their objects; loading one replaces the current scene at the end of the frame, keeping the
// objects marked to survive (DontDestroyOnLoad).
#include "engine/core/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene {
public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Object* CreateObject(std::string name, Transform* parent = nullptr);
  std::vector<Object*> rootObjects() const;
  // A root object by name, or a path "root/child/..."; inactive ones included.
  Object* Find(std::string_view path) const;
  size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  // First component of type T on any object of the scene (active objects only unless includeInactive).
  template <typename T> T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (!o->isDestroyed() && (includeInactive || o->activeInHierarchy()))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (!o->isDestroyed() && (includeInactive || o->activeInHierarchy()))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }

private:
  friend class Engine;
  std::unique_ptr<Object> Take(Object* o);
  void Adopt(std::unique_ptr<Object> o);
  std::string name_;
  std::vector<std::unique_ptr<Object>> objects_;
};

// Static access to scene loading, as game code uses it.
class SceneManager {
public:
  using Builder = std::function<void(Scene&)>;
  static void RegisterScene(std::string name, Builder builder);
  static bool HasScene(std::string_view name);
  // Replaces the current scene at the end of this frame. An unknown name is refused with a log line.
  static bool LoadScene(std::string_view name);
  static const std::string& activeSceneName();
  static Scene& activeScene();
};

} // namespace engine
