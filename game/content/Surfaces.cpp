#include "game/content/Surfaces.h"

#include "game/content/Pixels.h"

#include <algorithm>
#include <cmath>

namespace game {

using namespace pixels;

std::vector<uint8_t> GasSurface(int index, int width, int height, uint32_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4u);
  const uint32_t s = Hash(seed * 31u + static_cast<uint32_t>(index) + 1000u);
  Rng rng{s};
  const float bands = 5.0f + static_cast<float>(index) * 2.5f; // each surface has its own band count
  struct Storm {
    float u, v, ru, rv;
  };
  std::vector<Storm> storms;
  const int stormCount = 2 + index;
  for (int i = 0; i < stormCount; ++i)
    storms.push_back({rng.Next(), rng.Range(0.25f, 0.75f), rng.Range(0.03f, 0.08f), rng.Range(0.025f, 0.05f)});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      // The turbulence is 3D noise at the texel's point on the sphere (no seam, and no pinch at the poles, where a
      // row of texels shares one point), stretched along the bands: fine across them, broad along them, so it
      // shears the latitude into streaks and eddies; it weakens towards the poles.
      const glm::vec3 p = SpherePoint(u, v);
      const float shear = Fbm(p.x * 1.2f + 20.0f, p.y * 11.0f + 20.0f, p.z * 1.2f + 20.0f, s, 3, 0);
      const float streak =
          Fbm(p.x * 2.0f + shear * 2.5f + 40.0f, p.y * 27.0f + 40.0f, p.z * 2.0f - shear + 40.0f, s + 7u, 2, 0);
      float storm = 0.0f;
      float swirl = 0.0f;
      for (const Storm& st : storms) {
        float du = u - st.u;
        du -= std::round(du);
        const float d = std::sqrt((du / st.ru) * (du / st.ru) + ((v - st.v) / st.rv) * ((v - st.v) / st.rv));
        storm = std::max(storm, Smooth(1.0f, 0.35f, d));
        swirl += Smooth(1.6f, 0.0f, d) * std::sin(d * 9.0f) * 0.5f;
      }
      const float warp = ((shear - 0.5f) * 0.09f + (streak - 0.5f) * 0.04f) * (1.0f - p.y * p.y);
      const float lat = std::clamp(p.y + warp + swirl * 0.02f, -1.0f, 1.0f);
      const float lv = 0.5f + std::asin(lat) / kPi; // the torn latitude, 0 south pole to 1 north pole
      const float band = 0.5f + 0.5f * std::sin(lv * bands * kPi + 0.6f * std::sin(lv * 3.0f * kPi));
      const float zones =
          0.5f + 0.3f * std::sin(lat * 11.0f + 0.9f * std::sin(lat * 4.3f)) + 0.2f * std::sin(lat * 29.0f + 1.3f);
      const float blend = std::clamp(band * 0.6f + zones * 0.4f + (streak - 0.5f) * 0.45f, 0.0f, 1.0f);
      const float shade = 0.78f + 0.22f * streak + 0.08f * std::sin(lv * bands * 3.1f * kPi);
      Put(px, width, x, y, blend, shade, storm, 1.0f);
    }
  return px;
}

std::vector<uint8_t> RockSurface(int index, int width, int height, uint32_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4u);
  const uint32_t s = Hash(seed * 37u + static_cast<uint32_t>(index) + 2000u);
  Rng rng{s};
  struct Crater {
    glm::vec3 centre;
    float radius;
  };
  std::vector<Crater> craters;
  const int count = 18 + index * 10;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 c = SpherePoint(rng.Next(), rng.Range(0.08f, 0.92f));
    craters.push_back({c, rng.Range(0.03f, 0.16f) * (rng.Next() < 0.15f ? 1.8f : 1.0f)});
  }
  const float freq = 2.0f + static_cast<float>(index);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      const glm::vec3 p = SpherePoint(u, v);
      // 3D noise on the sphere: no seam and no pinching at the poles.
      const float heightField = Fbm(p.x * freq + 10.0f, p.y * freq + 10.0f, p.z * freq + 10.0f, s, 5, 0);
      float crater = 0.5f;
      for (const Crater& c : craters) {
        const float d = std::acos(std::clamp(glm::dot(p, c.centre), -1.0f, 1.0f)) / c.radius;
        if (d > 1.4f) continue;
        // A bowl darkened inside with a bright rim.
        crater += -0.35f * Smooth(0.9f, 0.0f, d) + 0.25f * Smooth(0.7f, 1.0f, d) * Smooth(1.4f, 1.0f, d);
      }
      const float detail = Fbm(p.x * 24.0f + 3.0f, p.y * 24.0f + 3.0f, p.z * 24.0f + 3.0f, s + 5u, 3, 0);
      Put(px, width, x, y, heightField, crater, detail, 1.0f);
    }
  return px;
}

std::vector<uint8_t> TopMask(int index, int width, int height, uint32_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4u);
  const uint32_t s = Hash(seed * 41u + static_cast<uint32_t>(index) + 3000u);
  Rng rng{s};
  const glm::vec3 centre = SpherePoint(rng.Next(), rng.Range(0.35f, 0.65f));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      const glm::vec3 p = SpherePoint(u, v);
      const float n = Fbm(p.x * 3.0f + 5.0f, p.y * 3.0f + 5.0f, p.z * 3.0f + 5.0f, s, 4, 0);
      float m = 0.0f;
      if (index == 0) {
        // One great continent around a point.
        m = 0.5f + 0.5f * glm::dot(p, centre) + (n - 0.5f) * 0.6f;
      } else if (index == 1) {
        // Land from the poles inwards.
        m = std::abs(p.y) * 0.9f + (n - 0.5f) * 0.7f + 0.1f;
      } else {
        // Scattered islands.
        m = n * 1.25f - 0.05f;
      }
      m = std::clamp(m, 0.0f, 1.0f);
      Put(px, width, x, y, m, m, m, m);
    }
  return px;
}

std::vector<uint8_t> StarSheet(int frameSize, uint32_t seed) {
  const int w = frameSize * 4, h = frameSize * 4;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4u);
  const uint32_t s = Hash(seed * 43u + 4000u);
  for (int frame = 0; frame < 16; ++frame) {
    // Frames are read left to right, rows from the top; the plasma drifts on a small loop so frame 15 runs into 0.
    const int col = frame % 4, row = 3 - frame / 4;
    const float t = static_cast<float>(frame) / 16.0f * 2.0f * kPi;
    const float dz = std::cos(t) * 0.9f, dw = std::sin(t) * 0.9f;
    for (int y = 0; y < frameSize; ++y)
      for (int x = 0; x < frameSize; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(frameSize);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(frameSize);
        const float warp = Fbm(u * 4.0f, v * 4.0f + dw, dz, s + 9u, 3, 4);
        const float plasma = Fbm(u * 6.0f + warp * 1.5f, v * 6.0f + dz * 0.5f, dw + warp, s, 4, 6);
        const float gran = Fbm(u * 24.0f, v * 24.0f, dz * 2.0f + dw, s + 3u, 2, 24);
        const float p = Smooth(0.25f, 0.8f, plasma);
        Put(px, w, col * frameSize + x, row * frameSize + y, p, gran, 0.5f + 0.5f * warp, 1.0f);
      }
  }
  return px;
}

} // namespace game
