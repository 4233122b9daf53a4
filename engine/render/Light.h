#pragma once
// A light in the scene: the point light that shows an asteroid's capture state (pulsing towards black, red once
// captured) and lights around stars. Point lights fall off to nothing at range() world units; a directional light
// shines along the object's forward axis. Only enabled lights on active objects light anything.
#include "engine/core/Object.h"
#include "engine/render/Registry.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class LightType { Point, Directional };

class Light : public Component {
public:
  static const std::vector<Light*>& All() { return detail::Registry<Light>::all(); }

  LightType type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  // Colour 0-1 per channel; the alpha is kept but not used for lighting.
  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  // Reach of a point light in world units (not below 0).
  float range() const { return range_; }
  void SetRange(float r) { range_ = r < 0.0f ? 0.0f : r; }
  // Brightness multiplier (not below 0).
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i < 0.0f ? 0.0f : i; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  bool isActiveAndEnabled() const { return enabled_ && object().activeInHierarchy(); }
  uint64_t serial() const { return hook_.serial; }

  void OnAttach() override { detail::Registry<Light>::Add(this); }
  void OnDetach() override { detail::Registry<Light>::Remove(this); }

private:
  template <typename> friend class detail::Registry;
  detail::RegistryHook hook_;
  LightType type_ = LightType::Point;
  glm::vec4 color_{1.0f};
  float range_ = 10.0f;
  float intensity_ = 1.0f;
  bool enabled_ = true;
};

} // namespace engine
