#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::geometry {
namespace {
constexpr float kParallel = 1e-12f;

float LengthSquared(const glm::vec3& v) { return glm::dot(v, v); }

glm::vec3 ToLocal(const Box& b, const glm::vec3& p) { return glm::transpose(b.axes) * (p - b.center); }

float DistanceSquared(const Box& b, const glm::vec3& p) { return LengthSquared(p - ClosestPoint(b, p)); }

// The first hit of a ray on a sphere of radius r about c, or nothing; a start inside gives nothing.
std::optional<float> RayEnter(const glm::vec3& c, float r, const glm::vec3& origin, const glm::vec3& dir,
                              float maxDistance) {
  const glm::vec3 m = origin - c;
  const float b = glm::dot(m, dir);
  const float outside = glm::dot(m, m) - r * r;
  if (outside < 0.0f) return std::nullopt;
  if (b > 0.0f) return std::nullopt; // outside and pointing away
  const float disc = b * b - outside;
  if (disc < 0.0f) return std::nullopt;
  const float t = std::max(0.0f, -b - std::sqrt(disc));
  if (t > maxDistance) return std::nullopt;
  return t;
}

glm::vec3 UnitOr(const glm::vec3& v, const glm::vec3& fallback) {
  const float len2 = LengthSquared(v);
  return len2 > 1e-24f ? v / std::sqrt(len2) : fallback;
}
} // namespace

Bounds BoundsOf(const Sphere& s) { return {s.center, glm::vec3(s.radius)}; }

Bounds BoundsOf(const Box& b) {
  const glm::vec3 e = glm::abs(b.axes[0]) * b.halfExtents.x + glm::abs(b.axes[1]) * b.halfExtents.y +
                      glm::abs(b.axes[2]) * b.halfExtents.z;
  return {b.center, e};
}

glm::vec3 ClosestPoint(const Sphere& s, const glm::vec3& p) {
  const glm::vec3 d = p - s.center;
  const float len2 = LengthSquared(d);
  if (len2 <= s.radius * s.radius) return p;
  return s.center + d * (s.radius / std::sqrt(len2));
}

glm::vec3 ClosestPoint(const Box& b, const glm::vec3& p) {
  const glm::vec3 local = glm::clamp(ToLocal(b, p), -b.halfExtents, b.halfExtents);
  return b.center + b.axes * local;
}

bool Overlaps(const Sphere& a, const Sphere& b) {
  const float r = a.radius + b.radius;
  return LengthSquared(a.center - b.center) < r * r;
}

bool Overlaps(const Sphere& s, const Box& b) { return DistanceSquared(b, s.center) < s.radius * s.radius; }

std::optional<CastHit> Raycast(const Sphere& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance) {
  const auto t = RayEnter(s.center, s.radius, origin, dir, maxDistance);
  if (!t) return std::nullopt;
  const glm::vec3 p = origin + dir * *t;
  return CastHit{*t, p, UnitOr(p - s.center, -dir)};
}

std::optional<CastHit> Raycast(const Box& b, const glm::vec3& origin, const glm::vec3& dir, float maxDistance) {
  const glm::vec3 o = ToLocal(b, origin);
  const glm::vec3 d = glm::transpose(b.axes) * dir;
  float enter = -INFINITY;
  float leave = INFINITY;
  int axis = -1;
  float side = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float h = b.halfExtents[i];
    if (std::abs(d[i]) < kParallel) {
      if (o[i] < -h || o[i] > h) return std::nullopt;
      continue;
    }
    float t1 = (-h - o[i]) / d[i];
    float t2 = (h - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = i;
      side = d[i] > 0.0f ? -1.0f : 1.0f;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return std::nullopt;
  }
  // No entering face ahead: the ray starts inside (or the box is behind it).
  if (axis < 0 || enter < 0.0f || enter > maxDistance) return std::nullopt;
  glm::vec3 n(0.0f);
  n[axis] = side;
  return CastHit{enter, origin + dir * enter, b.axes * n};
}

std::optional<CastHit> SphereCast(const Sphere& s, const glm::vec3& origin, float radius, const glm::vec3& dir,
                                  float maxDistance) {
  radius = std::max(radius, 0.0f);
  const float reach = s.radius + radius;
  if (LengthSquared(origin - s.center) < reach * reach) return CastHit{0.0f, ClosestPoint(s, origin), -dir};
  const auto t = RayEnter(s.center, reach, origin, dir, maxDistance);
  if (!t) return std::nullopt;
  const glm::vec3 n = UnitOr(origin + dir * *t - s.center, -dir);
  return CastHit{*t, s.center + n * s.radius, n};
}

std::optional<CastHit> SphereCast(const Box& b, const glm::vec3& origin, float radius, const glm::vec3& dir,
                                  float maxDistance) {
  radius = std::max(radius, 0.0f);
  const float r2 = radius * radius;
  // The squared distance from the swept centre to the box is a convex function of t: the set where it is within r2
  // is one interval, so the first contact is found by locating any point of it and bisecting back towards t = 0.
  const auto g = [&](float t) { return DistanceSquared(b, origin + dir * t); };
  const float g0 = g(0.0f);
  if (g0 < r2) return CastHit{0.0f, ClosestPoint(b, origin), -dir};
  // Past the box's far side (seen along the ray) the distance only grows.
  const float far = glm::dot(b.center - origin, dir) + glm::length(b.halfExtents) + radius;
  const float end = std::min(maxDistance, far);
  if (!(end >= 0.0f)) return std::nullopt;

  float inside = -1.0f; // a t with g(t) <= r2, when found
  const float closest = std::clamp(glm::dot(b.center - origin, dir), 0.0f, end);
  if (g(closest) <= r2) {
    inside = closest;
  } else {
    // Golden-section search for the minimum of g on [0, end], stopping as soon as a point comes within reach.
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0.0f, hi = end;
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = g(x1), f2 = g(x2);
    for (int i = 0; i < 80 && inside < 0.0f; ++i) {
      if (f1 <= r2)
        inside = x1;
      else if (f2 <= r2)
        inside = x2;
      else if (f1 < f2) {
        hi = x2;
        x2 = x1;
        f2 = f1;
        x1 = hi - kInvPhi * (hi - lo);
        f1 = g(x1);
      } else {
        lo = x1;
        x1 = x2;
        f1 = f2;
        x2 = lo + kInvPhi * (hi - lo);
        f2 = g(x2);
      }
      if (hi - lo < 1e-7f * std::max(1.0f, end)) break;
    }
    if (inside < 0.0f && g(end) <= r2) inside = end;
    if (inside < 0.0f) return std::nullopt;
  }
  float lo = 0.0f, hi = inside;
  for (int i = 0; i < 60 && hi - lo > 1e-7f * std::max(1.0f, hi); ++i) {
    const float mid = 0.5f * (lo + hi);
    if (g(mid) <= r2)
      hi = mid;
    else
      lo = mid;
  }
  const glm::vec3 centre = origin + dir * hi;
  const glm::vec3 q = ClosestPoint(b, centre);
  return CastHit{hi, q, UnitOr(centre - q, -dir)};
}

} // namespace engine::geometry
