#pragma once
// What a widget draws: textured, coloured triangles in the widget's local space (UI units, y up), with the name of
// the texture they sample. The renderer multiplies the vertex colour by the widget's final colour (so alpha
// tweens never rebuild geometry) and the positions by the widget's world matrix.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace uikit {

struct UIVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color{1.0f};
};

struct UIGeometry {
  std::string texture; // a named texture ("ui/panel", "ui/font" ...); empty draws plain colour
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  // Adds a quad from corners (x0,y0)-(x1,y1) with uvs (u0,v0)-(u1,v1); shear slants x by y (italic text).
  void AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& color = glm::vec4(1.0f),
               float shear = 0.0f, float shearBase = 0.0f) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    auto sx = [&](float x, float y) { return x + (y - shearBase) * shear; };
    vertices.push_back({{sx(p0.x, p0.y), p0.y, 0}, {uv0.x, uv0.y}, color});
    vertices.push_back({{sx(p1.x, p0.y), p0.y, 0}, {uv1.x, uv0.y}, color});
    vertices.push_back({{sx(p1.x, p1.y), p1.y, 0}, {uv1.x, uv1.y}, color});
    vertices.push_back({{sx(p0.x, p1.y), p1.y, 0}, {uv0.x, uv1.y}, color});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
};

} // namespace uikit
