/*
 * Keeps a tree of local placements and derives the world values from it. Local setters store a
 * value and mark the cached world matrix stale through the whole subtree; the next read rebuilds
 * it, stale ancestors first. World setters convert into the parent's space and end in the local
 * setters, so the marking happens in one place. World rotation and scale are not cached but
 * multiplied up the parent chain.
 */
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
float Wrap360(float a) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 by the added turn.
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // Values within rounding of a full turn read as 0, so 360 never comes back.
  if (a >= 360.0f - 1e-4f) a = 0.0f;
  return a;
}
} // namespace

glm::quat EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts on a vector first, which gives the order z, x, y.
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // For R = Ry Rx Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x, R[1][0] = cos x sin z,
  // R[1][1] = cos x cos z (row, column). glm stores columns first, so R[row][col] is m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float r12 = m[2][1];
  float x, y, z;
  // Near 90 degrees of x, cos x is almost 0 and both atan2 calls below would work on rounding
  // noise. The limit is reached at about 89.7 degrees.
  if (std::abs(r12) < 0.99999f) {
    x = std::asin(-std::clamp(r12, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: z folds into y.
    x = r12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // With z taken as 0 the first column is (cos y, 0, -sin y), which still gives y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  Invalidate();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  // Normalizing on each store keeps rounding from building up over many small turns.
  localRotation_ = glm::normalize(q);
  Invalidate();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  Invalidate();
}

glm::mat4 Transform::LocalMatrix() const {
  // T * R * S written out: the rotation's columns scaled, the position as the last column (every moving object
  // rebuilds this each frame, so the two general 4x4 products are worth avoiding).
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  return {glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
          glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f)};
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Asking the parent for its matrix cleans the ancestors first, so a clean transform never sits
    // under a stale one.
    world_ = parent_ ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
    dirty_ = false;
  }
  return world_;
}

void Transform::Invalidate() {
  // Only a stale leaf stops here; a transform with children passes the mark on even when it is
  // stale already.
  if (dirty_ && children_.empty()) return;
  dirty_ = true;
  for (Transform* c : children_) c->Invalidate();
}

glm::vec3 Transform::position() const {
  if (!parent_) return localPosition_; // the same value, without rebuilding the matrix of a moved root
  return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation_;
  // A parent's turn acts after its child's, so each ancestor multiplies from the left.
  for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

// Under an unturned, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored as
// (2, 0, 0).
void Transform::SetPosition(const glm::vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  // A Self delta is turned by the rotation but not scaled, so its length stays in world units.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat r = EulerToQuat(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left.
    SetLocalRotation(localRotation_ * r);
  } else {
    const glm::quat world = rotation();
    SetRotation(r * world);
  }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  // An axis of no length has no direction to normalize, so the call leaves the rotation alone.
  if (glm::length(axis) < 1e-12f) return;
  const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) < 1e-12f) return;
  const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  const glm::vec3 p = position();
  // The offset from the point is turned and added back: with the point at the origin, (1, 0, 0)
  // turned 90 degrees about y lands on (0, 0, -1).
  SetPosition(point + r * (p - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 f = target - position();
  if (glm::length(f) < 1e-9f) return;
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(worldUp, f);
  // Looking along worldUp makes the cross product vanish, so world z stands in for up, and a fixed
  // right axis serves if that is parallel too.
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // The columns are where x, y and z end up, so forward() then returns f.
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return; // would make a loop
  glm::vec3 wp;
  glm::quat wr;
  glm::vec3 ws;
  if (worldPositionStays) {
    // The world values must be read before the links change, as they are derived through the old
    // parent.
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5. Where the parent's scale
    // is 0 the world value is kept, which avoids dividing by zero.
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    localScale_ =
        glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * wr : wr;
    dirty_ = false; // force the next line's Invalidate to reach the children
    Invalidate();
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
  }
  dirty_ = false;
  // Needed in both modes: even with unchanged local values, a new parent changes the world
  // matrices of the whole subtree.
  Invalidate();
  object_->OnParentChanged();
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

int Transform::GetSiblingIndex() const {
  // A root gives 0, the same as a first child.
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  parent_->RemoveChild(this);
  parent_->children_.push_back(this);
}

// An empty path gives this transform itself. At each level the first child of that name is taken
// and the search does not go back to a later one of the same name.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->object().name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

} // namespace engine
