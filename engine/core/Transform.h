#pragma once
// Where an object is: local position, rotation and scale under its parent, in a left-handed world with y up,
// x right and z forward. Angles at every interface are degrees; Euler angles are applied z, then x, then y
// (rotation = Ry * Rx * Rz). The world matrix is cached and invalidated down the tree when anything changes.
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class Space { Self, World };

// Euler angles (degrees, z-x-y order) to a rotation and back; the angles read back lie in [0, 360).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

class Transform {
public:
  explicit Transform(Object& owner) : object_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return *object_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(const glm::vec3& s);
  void SetLocalScale(float s) { SetLocalScale(glm::vec3(s)); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  // World space.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  // The world scale, ignoring any skew from rotated, non-uniformly scaled parents.
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // Local-to-world matrix (cached).
  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::mat4 LocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
  }
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  // Turns by Euler angles (degrees, z-x-y), about the object's own axes or the world's.
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  // Turns about a world axis through a world point, moving the position with it.
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  // Turns so that forward points at the target, keeping worldUp as close to up as possible.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Hierarchy. With worldPositionStays the object keeps its world placement under the new parent.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  // A direct child by name, or a path of names "a/b/c"; nullptr when none (inactive children included).
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform* root();

private:
  friend class Object;
  friend class Engine;
  void Invalidate();
  void RemoveChild(Transform* child);

  Object* object_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1.0f};
  mutable bool dirty_ = true;
};

} // namespace engine
