#pragma once
// A view into the scene: the editor's perspective system camera and orthographic close-up camera, the arcade's
// following camera, the preview cameras of the save-slot boxes, the background camera and the UI camera. A camera
// looks along its object's forward axis (+z, left-handed, y up), draws the layers in its culling mask into its
// viewport rect (normalised, of the screen or of its target texture), and cameras draw in depth order.
//
// Coordinates: screen points are pixels with the origin at the bottom-left of the screen (like touches); viewport
// points run 0-1 over the camera's own rect; in both, z is the distance in world units in front of the camera
// along its forward axis. The pixel size comes from the target texture when there is one, else from an explicit
// SetTargetSize, else from the engine's Screen.
//
// Matrices are in the engine's left-handed convention: view space looks along +z, and projectionMatrix() maps
// depths near..far to -1..1 with w = view depth. The renderer converts for its graphics API.
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/render/Ray.h"
#include "engine/render/Registry.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
  // Enabled cameras on active objects, by depth, then by creation order.
  static std::vector<Camera*> allCameras();
  // The first of allCameras() whose object is tagged "MainCamera", or nullptr.
  static Camera* main();
  // Every camera in existence, whatever its state (order not meaningful).
  static const std::vector<Camera*>& All() { return detail::Registry<Camera>::all(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  bool isActiveAndEnabled() const { return enabled_ && object().activeInHierarchy(); }

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool o) { orthographic_ = o; }
  // Vertical field of view in degrees, kept within [0.01, 179].
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // Half the view's height in world units (orthographic), kept at least 1e-4.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);
  // Clip planes in world units; near is kept above 0 and far above near.
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void SetClipPlanes(float nearPlane, float farPlane);

  // Bit i set: objects on layer i are drawn (see Layers; Layers::GetMask({"PlanetView"}) for named layers).
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  bool DrawsLayer(int layer) const { return (cullingMask_ & Layers::Bit(layer)) != 0; }

  // (x, y, width, height) as fractions of the target, clipped to 0-1.
  const glm::vec4& rect() const { return rect_; }
  void SetRect(const glm::vec4& r);
  // Cameras with lower depth draw first.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  const glm::vec4& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const glm::vec4& c) { backgroundColor_ = c; }

  // Draws into this texture (its size is the target size) instead of the screen.
  const std::shared_ptr<Texture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<Texture> t) { targetTexture_ = std::move(t); }
  // Overrides the pixel size of the target (tests, off-screen views); sizes below 1 become 1.
  void SetTargetSize(int width, int height);
  void ClearTargetSize() { targetSize_.reset(); }
  // Size in pixels of the whole target (screen or texture).
  glm::ivec2 targetSize() const;
  // The viewport in target pixels: (x, y, width, height).
  glm::vec4 pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of the viewport, unless set with SetAspect.
  float aspect() const;
  void SetAspect(float a) { aspectOverride_ = a > 0.0f ? std::optional<float>(a) : std::nullopt; }
  void ResetAspect() { aspectOverride_.reset(); }

  // World to view space (the camera's placement inverted; its scale is ignored).
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // The ray from the near plane through the point: from the camera's position outwards (perspective), or along
  // the forward axis from the point on the near plane (orthographic).
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  uint64_t serial() const { return hook_.serial; }
  void OnAttach() override { detail::Registry<Camera>::Add(this); }
  void OnDetach() override { detail::Registry<Camera>::Remove(this); }

private:
  template <typename> friend class detail::Registry;
  detail::RegistryHook hook_;
  bool enabled_ = true;
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  uint32_t cullingMask_ = Layers::kAllLayers;
  glm::vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
  float depth_ = 0.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor_{0.0f, 0.0f, 0.0f, 1.0f};
  std::shared_ptr<Texture> targetTexture_;
  std::optional<glm::ivec2> targetSize_;
  std::optional<float> aspectOverride_;
};

} // namespace engine
