#include "game/content/AppIcon.h"

#include "game/content/Pixels.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {
using glm::vec2;
using glm::vec3;
using glm::vec4;
using namespace pixels;

// The picture in unit coordinates (0..1 across the tile, y up).
constexpr vec2 kStar{0.37f, 0.63f};
constexpr float kStarRadius = 0.15f;
constexpr vec2 kPlanet{0.655f, 0.345f};
constexpr float kPlanetRadius = 0.145f;
constexpr float kRingInner = 0.19f, kRingOuter = 0.275f, kRingSquash = 0.32f, kRingTilt = 0.42f; // radians
constexpr float kCorner = 0.2f;

// Straight-alpha "over" of a colour with coverage a onto an opaque colour.
vec3 Over(vec3 under, vec3 colour, float a) { return under + (colour - under) * std::clamp(a, 0.0f, 1.0f); }

// Coverage of the rounded tile at p (1 inside, 0 outside, a soft edge one sample wide).
float Tile(vec2 p, float edge) {
  const vec2 q = glm::abs(p - vec2(0.5f)) - vec2(0.5f - kCorner);
  const float d = glm::length(glm::max(q, vec2(0.0f))) - kCorner; // signed distance, negative inside
  return Smooth(edge, -edge, d);
}

vec3 Space(vec2 p) {
  // Deep blue at the bottom to violet at the top, with a few faint distant stars.
  vec3 c = glm::mix(vec3(0.02f, 0.03f, 0.09f), vec3(0.10f, 0.04f, 0.18f), p.y);
  const float n = ValueNoise(p.x * 48.0f, p.y * 48.0f, 0.0f, 71u, 0);
  c += vec3(0.8f, 0.85f, 1.0f) * Smooth(0.93f, 0.99f, n) * 0.6f;
  return c;
}

vec3 StarSurface(vec2 d) {
  // White-hot centre to orange limb, with granulation.
  const float r = glm::length(d) / kStarRadius;
  const float grain = Fbm(d.x * 40.0f, d.y * 40.0f, 3.0f, 11u, 3, 0);
  vec3 c = glm::mix(vec3(1.0f, 0.98f, 0.88f), vec3(1.0f, 0.62f, 0.16f), Smooth(0.1f, 1.0f, r));
  return c * (0.88f + 0.24f * grain);
}

vec3 PlanetSurface(vec2 d) {
  // A gas planet: latitude bands of teal and pale blue broken by noise, lit from the star.
  const vec2 n2 = d / kPlanetRadius;
  const float z = std::sqrt(std::max(0.0f, 1.0f - glm::dot(n2, n2)));
  const vec3 normal(n2.x, n2.y, z);
  const float lat = n2.y + 0.12f * (Fbm(n2.x * 3.0f, n2.y * 3.0f, 1.0f, 29u, 3, 0) - 0.5f);
  const float band = 0.5f + 0.5f * std::sin(lat * 9.0f);
  const vec3 albedo = glm::mix(vec3(0.10f, 0.42f, 0.55f), vec3(0.62f, 0.85f, 0.90f), band);
  const vec3 toStar = glm::normalize(vec3(kStar - kPlanet, 0.12f));
  const float light = Smooth(-0.25f, 0.6f, glm::dot(normal, toStar));
  return albedo * (0.08f + 0.95f * light) * (0.75f + 0.25f * z);
}

// Ring coverage and colour at d from the planet's centre; front tells which half (nearer the viewer) it is.
float Ring(vec2 d, bool& front) {
  const float c = std::cos(kRingTilt), s = std::sin(kRingTilt);
  const vec2 r(c * d.x + s * d.y, -s * d.x + c * d.y);
  front = r.y < 0.0f;
  const float e = std::sqrt(r.x * r.x + (r.y / kRingSquash) * (r.y / kRingSquash));
  const float inside =
      Smooth(kRingInner - 0.006f, kRingInner + 0.006f, e) * Smooth(kRingOuter + 0.006f, kRingOuter - 0.006f, e);
  // A gap and fine grooves, as rings have.
  const float t = (e - kRingInner) / (kRingOuter - kRingInner);
  const float grooves = 0.75f + 0.25f * std::sin(t * 40.0f);
  const float gap = 1.0f - 0.8f * Smooth(0.05f, 0.0f, std::abs(t - 0.62f));
  return inside * grooves * gap;
}

vec4 Shade(vec2 p, float edge) {
  const float tile = Tile(p, edge);
  if (tile <= 0.0f) return vec4(0.0f);
  vec3 c = Space(p);

  // The star's corona: a wide soft glow and a tighter bright one, added.
  const float ds = glm::length(p - kStar);
  c += vec3(1.0f, 0.55f, 0.18f) * 0.55f * std::exp(-std::pow(ds / (kStarRadius * 2.1f), 2.0f));
  c += vec3(1.0f, 0.85f, 0.5f) * 0.5f * std::exp(-std::pow(ds / (kStarRadius * 1.25f), 2.0f));
  c = Over(c, StarSurface(p - kStar), Smooth(kStarRadius + edge, kStarRadius - edge, ds));

  const vec2 dp = p - kPlanet;
  bool front = false;
  const float ring = Ring(dp, front);
  const vec3 ringColour(0.93f, 0.84f, 0.66f);
  const float planet = Smooth(kPlanetRadius + edge, kPlanetRadius - edge, glm::length(dp));
  if (!front) c = Over(c, ringColour * 0.8f, ring * 0.9f);
  c = Over(c, PlanetSurface(dp), planet);
  if (front) {
    // The planet's shadow falls on the ring behind it, away from the star.
    const vec2 away = glm::normalize(kPlanet - kStar);
    const float along = glm::dot(dp, away);
    const float across = std::abs(dp.x * away.y - dp.y * away.x);
    const float shadow = along > 0.0f ? Smooth(kPlanetRadius, kPlanetRadius * 0.8f, across) : 0.0f;
    c = Over(c, ringColour * (1.0f - 0.75f * shadow), ring * 0.95f);
  }
  return vec4(glm::clamp(c, vec3(0.0f), vec3(1.0f)), tile);
}

} // namespace

engine::Image PaintAppIcon(int size) {
  engine::Image image;
  if (size < 8 || size > 1024) return image;
  image.width = image.height = size;
  // Four by four samples a pixel: small sizes stay smooth, and each size is painted for itself.
  constexpr int kSamples = 4;
  const float texel = 1.0f / static_cast<float>(size);
  const float edge = texel * 0.5f;
  image.rgba = Paint(size, size, [&](float x, float y) {
    vec4 sum(0.0f);
    for (int sy = 0; sy < kSamples; ++sy)
      for (int sx = 0; sx < kSamples; ++sx) {
        const vec2 p((x - 0.5f + (static_cast<float>(sx) + 0.5f) / kSamples) * texel,
                     (y - 0.5f + (static_cast<float>(sy) + 0.5f) / kSamples) * texel);
        const vec4 s = Shade(p, edge);
        sum += vec4(vec3(s) * s.a, s.a); // premultiplied, so edges do not darken
      }
    sum /= static_cast<float>(kSamples * kSamples);
    return sum.a > 0.0f ? vec4(vec3(sum) / sum.a, sum.a) : vec4(0.0f);
  });
  return image;
}

} // namespace game
