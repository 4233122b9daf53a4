#pragma once
// A strip through a list of points: the line that pulls a captured asteroid into its body, radar marks. The strip
// faces the camera; its width and colour run from the start values at the first point to the end values at the
// last. Points are world positions with useWorldSpace (the default), else in the object's local space.
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
  static const std::vector<LineRenderer*>& All() { return detail::Registry<LineRenderer>::all(); }

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows (new points at the origin) or shrinks the list.
  void SetPositionCount(int n) { positions_.resize(static_cast<size_t>(n < 0 ? 0 : n), glm::vec3(0.0f)); }
  // Point i; an index outside the list is ignored (reads give the origin).
  void SetPosition(int i, const glm::vec3& p) {
    if (i >= 0 && i < positionCount()) positions_[static_cast<size_t>(i)] = p;
  }
  glm::vec3 GetPosition(int i) const {
    return i >= 0 && i < positionCount() ? positions_[static_cast<size_t>(i)] : glm::vec3(0.0f);
  }
  void SetPositions(std::vector<glm::vec3> p) { positions_ = std::move(p); }
  const std::vector<glm::vec3>& positions() const { return positions_; }

  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool w) { useWorldSpace_ = w; }
  // Closes the strip from the last point back to the first.
  bool loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }
  // World units.
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  const glm::vec4& startColor() const { return startColor_; }
  const glm::vec4& endColor() const { return endColor_; }
  void SetColors(const glm::vec4& start, const glm::vec4& end) {
    startColor_ = start;
    endColor_ = end;
  }

  // The points in world space, whichever space they are kept in.
  std::vector<glm::vec3> WorldPositions() const;
  Bounds worldBounds() const override;
  void OnAttach() override { detail::Registry<LineRenderer>::Add(this); }
  void OnDetach() override { detail::Registry<LineRenderer>::Remove(this); }

protected:
  const char* DefaultShader() const override { return "Line"; }
  BlendMode DefaultBlend() const override { return BlendMode::Transparent; }

private:
  std::vector<glm::vec3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  glm::vec4 startColor_{1.0f};
  glm::vec4 endColor_{1.0f};
};

} // namespace engine
