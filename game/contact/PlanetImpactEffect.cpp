/*
 * Works out from the centres and radii of two spheres how they meet, and plays a pooled explosion
 * there. ApplyEffect sorts the pair into nested, apart or cutting, and only the cutting case goes
 * through RingOf. The marker releases itself in all three cases, so a caller takes one for a
 * single call and drops it afterwards.
 */
#include "game/contact/PlanetImpactEffect.h"

#include "game/contact/BufferControl.h"
#include "game/contact/EffectControl.h"
#include "game/contact/TemplateControl.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace game {

namespace {

constexpr int kSpark = 3;
constexpr int kRingSpark = 4;

struct Ring {
  float t, radius, range;
};

// Where the circle of two overlapping spheres lies along A->B (t), and how wide the ring spark is drawn there.
Ring RingOf(float r1, float r2, float d) {
  if (r1 > d) {
    // Here A's sphere reaches so far that the circle lies beyond B, by e. With r1 = 5, r2 = 3 and
    // d = 3, e is 7/6, t about 1.39 and the ring radius about 2.96.
    if (std::sqrt(r1 * r1 - d * d) > r2) {
      const float e = (r1 * r1 - r2 * r2 - d * d) / (2.0f * d);
      return {(d + std::abs(e)) / d, std::sqrt(std::abs(r2 * r2 - e * e)) + 0.2f, 0.45f};
    }
    const float e = (r2 * r2 - r1 * r1 + d * d) / (2.0f * d);
    return {std::clamp((d - std::abs(e)) / d, 0.0f, 1.0f), std::sqrt(std::abs(r2 * r2 - e * e)) + 0.15f, 0.35f};
  }
  // The circle's plane lies e back from B towards A, and h is the circle's radius: r1 = r2 = 1 and
  // d = 1.6 give e = 0.8, h = 0.6, t = 0.5 and a ring radius of 0.85.
  const float e = (r2 * r2 - r1 * r1 + d * d) / (2.0f * d);
  const float h = std::sqrt(std::abs(r2 * r2 - e * e));
  // Keeps the ring at 0.75 or wider when both spheres are larger than 0.5.
  const float radius = (r1 > 0.5f && r2 > 0.5f && h < 0.5f) ? 0.75f : h + 0.25f;
  // When B is so large that the circle falls behind A, the clamp leaves the ring at A.
  return {std::clamp((d - std::abs(e)) / d, 0.0f, 1.0f), radius, 0.25f};
}

EffectControl* Explosion(int index) {
  TemplateControl* templates = TemplateControl::share();
  return templates ? templates->GetExplosion(index) : nullptr;
}

} // namespace

bool PlanetImpactEffect::ApplyEffect(const glm::vec3& A, float r1, const glm::vec3& B, float r2) {
  const float d = glm::distance(A, B);
  // Also true for coinciding centres, so d is above zero wherever RingOf divides by it.
  const bool inside = std::abs(r1 - r2) >= d;
  if (!inside) {
    if (d >= r1 + r2) {
      // Spheres apart (d > 0 here, so r1 + r2 = 0 only for two points; then the spark sits on A).
      const float t = r1 + r2 > 0.0f ? std::clamp(r1 / (r1 + r2), 0.0f, 1.0f) : 0.0f;
      transform().SetPosition(A + t * (B - A));
      if (EffectControl* spark = Explosion(kSpark)) {
        spark->transform().SetPosition(transform().position());
        spark->Play();
      }
    } else {
      const Ring ring = RingOf(r1, r2, d);
      transform().SetPosition(A + ring.t * (B - A));
      if (EffectControl* spark = Explosion(kRingSpark)) {
        spark->transform().SetPosition(transform().position());
        spark->transform().LookAt(A);
        spark->PlayRing(ring.radius, ring.range);
      }
    }
  }
  BufferControl::Release(&object());
  return inside;
}

} // namespace game
