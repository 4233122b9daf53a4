/*
 * Turns a camera's settings and its object's placement into matrices, and converts points between
 * world, viewport and screen. Sizes flow from targetSize through pixelRect to aspect, and both
 * projections use that aspect. Screen conversions go through viewport space, and rays are built
 * from ViewportToWorldPoint. Nothing derived is cached, so each call sees the current transform,
 * target and rect.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Keeps a view depth away from zero with its sign, so points in the camera's plane do not divide by zero.
float SafeDepth(float z) {
  constexpr float kTiny = 1e-6f;
  if (std::abs(z) >= kTiny) return z;
  return z < 0.0f ? -kTiny : kTiny;
}

} // namespace

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : All())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Equal depths fall back to the creation serial, because std::sort does not keep the order of
  // ties.
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->serial() < b->serial();
  });
  return out;
}

Camera* Camera::main() {
  for (Camera* c : allCameras())
    if (c->object().tag() == "MainCamera") return c;
  return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
  // std::clamp would let a NaN through, so a non-finite angle leaves the old one in place.
  if (!std::isfinite(degrees)) return;
  fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetOrthographicSize(float size) {
  if (!std::isfinite(size)) return;
  orthographicSize_ = std::max(size, 1e-4f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  near_ = std::max(nearPlane, 1e-4f);
  // Far is measured from the near plane already corrected: (0, 0) becomes about 0.0001 and 0.0011,
  // so the projection's depth range is never zero.
  far_ = std::max(farPlane, near_ + 1e-3f);
}

void Camera::SetRect(const glm::vec4& r) {
  const float x = std::clamp(r.x, 0.0f, 1.0f);
  const float y = std::clamp(r.y, 0.0f, 1.0f);
  // Clips the far edges rather than the sizes: x 0.75 with width 0.5 ends at 1 and keeps width
  // 0.25, while x -0.25 with width 0.5 becomes 0 to 0.25.
  rect_ = {x, y, std::clamp(r.x + r.z, x, 1.0f) - x, std::clamp(r.y + r.w, y, 1.0f) - y};
}

void Camera::SetTargetSize(int width, int height) { targetSize_ = glm::ivec2(std::max(1, width), std::max(1, height)); }

glm::ivec2 Camera::targetSize() const {
  if (targetTexture_ && targetTexture_->width() > 0 && targetTexture_->height() > 0)
    return {targetTexture_->width(), targetTexture_->height()};
  if (targetSize_) return *targetSize_;
  return {Screen::width(), Screen::height()};
}

glm::vec4 Camera::pixelRect() const {
  const glm::vec2 size(targetSize());
  return {rect_.x * size.x, rect_.y * size.y, rect_.z * size.x, rect_.w * size.y};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().z)); }

int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().w)); }

float Camera::aspect() const {
  if (aspectOverride_) return *aspectOverride_;
  const glm::vec4 r = pixelRect();
  // A viewport without area has no ratio; 1 avoids dividing by zero here and in the projections.
  return r.w > 0.0f && r.z > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // For a unit quaternion the conjugate is the inverse, hence the normalize first.
  const glm::mat4 rotationInverse = glm::mat4_cast(glm::conjugate(glm::normalize(t.rotation())));
  return glm::translate(rotationInverse, -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic_) {
    const float s = orthographicSize_;
    return glm::orthoLH_NO(-s * a, s * a, -s, s, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), a, near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 v(worldToCameraMatrix() * glm::vec4(world, 1.0f));
  const float a = aspect();
  glm::vec2 ndc;
  if (orthographic_) {
    ndc = {v.x / (orthographicSize_ * a), v.y / orthographicSize_};
  } else {
    // Half the view's height at depth 1, about 0.577 for 60 degrees; multiplied by the depth it
    // gives the half-height there.
    const float th = std::tan(glm::radians(fieldOfView_) * 0.5f);
    const float z = SafeDepth(v.z);
    ndc = {v.x / (z * th * a), v.y / (z * th)};
  }
  // Returns the true depth, not the adjusted one, so points behind the camera keep a negative z.
  return {ndc * 0.5f + 0.5f, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
  const float a = aspect();
  const float z = viewport.z;
  glm::vec3 view;
  if (orthographic_) {
    view = {ndc.x * orthographicSize_ * a, ndc.y * orthographicSize_, z};
  } else {
    const float th = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // Undoes the perspective division, so at z 0 every viewport point lands on the camera's
    // position.
    view = {ndc.x * z * th * a, ndc.y * z * th, z};
  }
  const Transform& t = transform();
  return t.position() + glm::normalize(t.rotation()) * view;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const glm::vec4 r = pixelRect();
  const float w = r.z > 0.0f ? r.z : 1.0f;
  const float h = r.w > 0.0f ? r.w : 1.0f;
  return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  const glm::vec4 r = pixelRect();
  return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  const glm::vec3 onNear = ViewportToWorldPoint(glm::vec3(viewport, near_));
  if (orthographic_) return Ray(onNear, transform().forward());
  // The near plane lies in front of the camera, so this difference has a length and gives a
  // direction.
  return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.0f))));
}

} // namespace engine
