#pragma once
// A template object: a named recipe that builds a fresh object tree. Instantiate gives the new root the prefab's
// name (pools key on it) and builds the whole tree inside one build batch, so every Awake sees the finished tree
// with its fields set, as it would for an object copied from a scene template.
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine {

class Prefab {
public:
  using Build = std::function<void(Object& root)>;
  Prefab() = default;
  Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }
  // Builds the tree under parent (or at the scene root). Returns nullptr for an empty prefab.
  Object* Instantiate(Transform* parent = nullptr) const;

private:
  std::string name_;
  Build build_;
};

Object* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
Object* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                    Transform* parent = nullptr);

// While a batch is open, Awake/OnEnable of new behaviours wait; they run, in the order the behaviours were added,
// when the outermost batch closes. Scene builders and prefabs run inside one.
class BuildBatch {
public:
  BuildBatch();
  ~BuildBatch();
  BuildBatch(const BuildBatch&) = delete;
  BuildBatch& operator=(const BuildBatch&) = delete;
};

} // namespace engine
