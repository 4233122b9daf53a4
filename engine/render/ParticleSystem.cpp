/*
 * Runs particle effects on the CPU, one Simulate call per tick. A tick first carries out a pending
 * start, then Age moves particles and drops dead ones, then EmitOverTime turns the elapsed time
 * into calls to Spawn, which places each particle with SampleShape. Ageing comes before emission,
 * so a new particle is first seen at age 0 where it was born. Two flags steer this: emitting_
 * while a cycle runs, and playing_, which in a system that does not loop lasts until its last
 * particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// The shortest cycle: a zero duration would make a looping system wrap forever within one tick.
constexpr float kMinDuration = 0.05f;
// Keeps the division by lifetime in ApplyLifetimeModules away from zero.
constexpr float kMinLifetime = 1e-4f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Multiplying by an odd number is one-to-one in 32 bits, so seeds do not repeat until the counter
// wraps. Systems created in the same order get the same seeds in every run.
uint32_t NextDefaultSeed() {
  static uint32_t counter = 0;
  return (++counter * 0x9E3779B9u) ^ 0x5BD1E995u;
}

// A fraction of the radius: 1 on the edge, spread inwards by thickness (0 edge only, 1 the whole disc or ball,
// uniform by area or volume).
float RadialFraction(RandomGenerator& rng, float thickness, bool volume) {
  // Thickness is a share of the area or volume, not of the radius: at 0.5, u stays at 0.5 or
  // above, so a disc is filled inwards to 0.71 of its radius and a ball to 0.79.
  const float u = 1.0f - std::clamp(thickness, 0.0f, 1.0f) * rng.value();
  return volume ? std::cbrt(u) : std::sqrt(u);
}

// isSphere tells which of the two shapes is filled in; the other keeps its default.
struct TriggerShape {
  bool isSphere;
  geometry::Sphere sphere;
  geometry::Box box;
};

} // namespace

ParticleSystem::ParticleSystem() : rng_(NextDefaultSeed()) {}

void ParticleSystem::OnAttach() {
  detail::Registry<ParticleSystem>::Add(this);
  // The engine skips the tick once this component is gone, so the capture of this stays safe.
  Engine::Get().RegisterTickable(this, [this](float dt) { Simulate(dt); });
}

void ParticleSystem::OnDetach() { detail::Registry<ParticleSystem>::Remove(this); }

void ParticleSystem::OnActiveChanged(bool active) {
  // Decided at the tick, not here: a template sets playOnAwake after AddComponent, which already reports active.
  awakePending_ = active && main.playOnAwake;
}

// Applies f to this system first, then searches below each child; passing true takes in inactive
// objects as well.
template <typename F> void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  f(*this);
  if (!withChildren) return;
  for (Transform* child : transform().children())
    for (ParticleSystem* ps : child->object().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
  // An explicit Play replaces the pending start. Left set, the flag would make the next tick clear
  // the particles emitted in the meantime.
  awakePending_ = false;
  // Tests emitting_ rather than playing_, so a one-shot effect whose last particles are still
  // fading can be played again.
  if (emitting_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  delayLeft_ = std::max(0.0f, main.startDelay);
  rateCarry_ = 0.0f;
  burstFired_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Stop(ParticleStopBehavior behavior, bool withChildren) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  // Also calls off a start that was waiting for the next tick.
  awakePending_ = false;
  playing_ = false;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

// A pending start counts as playing, so an effect activated this frame does not look finished
// before its first tick.
bool ParticleSystem::isPlaying() const { return playing_ || (awakePending_ && main.playOnAwake); }

bool ParticleSystem::isEmitting() const { return emitting_ || (awakePending_ && main.playOnAwake); }

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (isEmitting() || !particles_.empty()) return true;
  if (!withChildren) return false;
  // Only active children: a frozen child would keep a pooled effect alive for ever.
  for (Transform* child : transform().children())
    for (ParticleSystem* ps : child->object().GetComponentsInChildren<ParticleSystem>(false))
      if (ps->isEmitting() || !ps->particles_.empty()) return true;
  return false;
}

// Leaves the playing state alone. Simulate goes on ageing these particles even in a stopped
// system, because it returns early only when none are left.
void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  Spawn(count, t.localToWorldMatrix(), t.rotation());
}

glm::mat4 ParticleSystem::renderMatrix() const {
  return main.simulationSpace == ParticleSpace::Local ? transform().localToWorldMatrix() : glm::mat4(1.0f);
}

Bounds ParticleSystem::worldBounds() const {
  if (particles_.empty()) return Renderer::worldBounds();
  const glm::mat4 m = renderMatrix();
  // Starting from a real particle keeps the world origin out of the box when the effect is far
  // from it.
  const glm::vec3 first(m * glm::vec4(particles_[0].position, 1.0f));
  glm::vec3 mn = first;
  glm::vec3 mx = first;
  for (const Particle& p : particles_) {
    const glm::vec3 w(m * glm::vec4(p.position, 1.0f));
    const glm::vec3 r(p.size * 0.5f);
    mn = glm::min(mn, w - r);
    mx = glm::max(mx, w + r);
  }
  return Bounds::FromMinMax(mn, mx);
}

void ParticleSystem::Simulate(float dt) {
  if (awakePending_) {
    awakePending_ = false;
    if (main.playOnAwake) {
      // Becoming active again restarts the effect from nothing.
      particles_.clear();
      // PlaySelf returns at once while emitting_ is set, so it has to be cleared for the cycle to
      // restart.
      emitting_ = false;
      PlaySelf();
    }
  }
  // Checked after the pending start, so a call with dt 0 still starts the effect without moving
  // anything.
  if (!std::isfinite(dt) || dt <= 0.0f) return;
  dt *= std::max(0.0f, main.simulationSpeed);
  if (dt <= 0.0f || (particles_.empty() && !emitting_ && !playing_)) return;

  const Transform& t = transform();
  const glm::mat4& toWorld = t.localToWorldMatrix();
  const glm::quat rotation = t.rotation();
  Age(dt, toWorld, rotation);
  if (emitting_) EmitOverTime(dt, toWorld, rotation);
  const size_t cap = static_cast<size_t>(std::max(0, main.maxParticles));
  // Matters when maxParticles is lowered while running. Particles are kept in order of birth, so
  // the newest are the ones cut.
  if (particles_.size() > cap) particles_.resize(cap);
  // A finished cycle of a system that does not loop keeps it playing only while particles remain.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Age(float dt, const glm::mat4& toWorld, const glm::quat& worldRotation) {
  if (particles_.empty()) return;
  const bool local = main.simulationSpace == ParticleSpace::Local;
  // The conjugate of a unit quaternion is its inverse, so this turns world directions into the
  // system's own.
  const glm::quat toLocal = glm::conjugate(worldRotation);
  const glm::vec3 gravityWorld(0.0f, -kGravity * main.gravityModifier, 0.0f);
  // Acceleration is brought into the space the particles are simulated in; the force below is
  // rotated only where its space differs from that one.
  glm::vec3 accel = local ? toLocal * gravityWorld : gravityWorld;
  if (forceOverLifetime.enabled) {
    const glm::vec3 f = forceOverLifetime.force;
    if (local)
      accel += forceOverLifetime.space == ParticleSpace::Local ? f : toLocal * f;
    else
      accel += forceOverLifetime.space == ParticleSpace::World ? f : worldRotation * f;
  }

  // Gathered once per tick, so the casts are not repeated for every particle. Colliders that are
  // gone, out of the world, or neither sphere nor box have no effect.
  std::vector<TriggerShape> shapes;
  if (trigger.enabled) {
    for (const Ref<Collider>& c : trigger.colliders) {
      Collider* col = c.get();
      if (!col || !col->isInWorld()) continue;
      if (auto* s = dynamic_cast<SphereCollider*>(col))
        shapes.push_back({true, s->worldSphere(), {}});
      else if (auto* b = dynamic_cast<BoxCollider*>(col))
        shapes.push_back({false, {}, b->worldBox()});
    }
  }

  // Survivors are moved forward in place. kept never passes i, so a write only lands on an entry
  // already read, and the order of birth is preserved.
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Velocity is updated before position, so the new speed already counts in this step.
    p.velocity += accel * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    ApplyLifetimeModules(p);
    if (!shapes.empty()) {
      const glm::vec3 w = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
      bool inside = false;
      for (const TriggerShape& s : shapes) {
        if (s.isSphere) {
          const glm::vec3 d = w - s.sphere.center;
          inside = glm::dot(d, d) <= s.sphere.radius * s.sphere.radius;
        } else {
          const glm::vec3 q = geometry::ClosestPoint(s.box, w);
          // A point inside a box is its own closest point; the tolerance on the squared distance
          // allows 1e-5 units of rounding.
          inside = glm::dot(q - w, q - w) <= 1e-10f;
        }
        if (inside) break;
      }
      if (inside) continue;
    }
    particles_[kept++] = p;
  }
  particles_.resize(kept);
}

// Works from the start values, never the current ones, so nothing builds up over the ticks. With
// startSize 2 fading from 1 to 0, a particle aged 1 of 4 seconds has size 2 * 0.75 = 1.5.
void ParticleSystem::ApplyLifetimeModules(Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  p.size = sizeOverLifetime.enabled
               ? p.startSize * (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t)
               : p.startSize;
  p.color = colorOverLifetime.enabled
                ? p.startColor * (colorOverLifetime.start + (colorOverLifetime.end - colorOverLifetime.start) * t)
                : p.startColor;
}

void ParticleSystem::EmitOverTime(float dt, const glm::mat4& toWorld, const glm::quat& worldRotation) {
  float remaining = dt;
  if (delayLeft_ > 0.0f) {
    // The delay uses up only its own part of the tick: with 0.3 s left and a tick of 0.5 s,
    // emission gets 0.2 s.
    const float d = std::min(delayLeft_, remaining);
    delayLeft_ -= d;
    remaining -= d;
    if (delayLeft_ > 0.0f) return;
  }
  // Bursts may be added or removed while playing; added entries start with no repetitions done.
  if (burstFired_.size() != emission.bursts.size()) burstFired_.resize(emission.bursts.size(), 0);
  // One pass per cycle crossed, so bursts and the end of a non-looping cycle land in the right cycle.
  while (remaining > 0.0f && emitting_) {
    const float duration = std::max(main.duration, kMinDuration);
    // The part of the tick that fits in this cycle: 0.8 s into a 1 s cycle, a tick of 0.5 s splits
    // into 0.2 and 0.3. If duration was cut below cycleTime_ this is 0 and the cycle ends at once.
    const float segment = std::clamp(duration - cycleTime_, 0.0f, remaining);
    const float end = cycleTime_ + segment;
    if (emission.enabled) {
      // Ten particles per second at 60 ticks per second is 0.17 a tick. Carrying the fraction over
      // yields one about every sixth tick, where truncating alone would never emit any.
      rateCarry_ += std::max(0.0f, emission.rateOverTime.Draw(rng_)) * segment;
      const int n = static_cast<int>(rateCarry_);
      rateCarry_ -= static_cast<float>(n);
      Spawn(n, toWorld, worldRotation);
      for (size_t b = 0; b < emission.bursts.size(); ++b) {
        const ParticleBurst& burst = emission.bursts[b];
        // A positive step makes the repetition times advance, so a burst with cycles 0 reaches the
        // end of the cycle and the loop stops.
        const float interval = std::max(burst.interval, 1e-4f);
        for (;;) {
          const int k = burstFired_[b];
          if (burst.cycles > 0 && k >= burst.cycles) break;
          const float at = burst.time + interval * static_cast<float>(k);
          // A repetition due exactly at end waits for the next segment, so it fires once. With
          // interval 0.01 from time 0 and end 0.016, those at 0 and 0.01 fire and 0.02 waits.
          if (at >= end || at >= duration) break;
          const int lo = std::max(0, burst.minCount);
          const int hi = std::max(lo, burst.maxCount);
          Spawn(hi > lo ? rng_.Range(lo, hi + 1) : lo, toWorld, worldRotation);
          // Counted even if the cap let no particle through, so the repetition is spent.
          ++burstFired_[b];
        }
      }
    }
    cycleTime_ = end;
    remaining -= segment;
    if (cycleTime_ >= duration) {
      if (main.looping) {
        // Only the clock and the bursts restart: the start delay is not repeated, and the fraction
        // in rateCarry_ is kept so the rate stays even across cycles.
        cycleTime_ = 0.0f;
        std::fill(burstFired_.begin(), burstFired_.end(), 0);
      } else {
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::Spawn(int count, const glm::mat4& toWorld, const glm::quat& worldRotation) {
  const size_t cap = static_cast<size_t>(std::max(0, main.maxParticles));
  const bool world = main.simulationSpace == ParticleSpace::World;
  // Particles beyond the cap are dropped, not saved for later; a count of zero or less does
  // nothing.
  for (int i = 0; i < count && particles_.size() < cap; ++i) {
    glm::vec3 position;
    glm::vec3 direction;
    SampleShape(position, direction);
    Particle p;
    p.position = position;
    p.velocity = direction * main.startSpeed.Draw(rng_);
    // A world particle is detached from the object at birth. Its position takes the full matrix,
    // its velocity only the rotation, so scaling the object does not change the speed.
    if (world) {
      p.position = glm::vec3(toWorld * glm::vec4(position, 1.0f));
      p.velocity = worldRotation * p.velocity;
    }
    p.lifetime = std::max(kMinLifetime, main.startLifetime.Draw(rng_));
    p.startSize = std::max(0.0f, main.startSize.Draw(rng_));
    const MinMaxColor& c = main.startColor;
    p.startColor = c.min == c.max ? c.min : glm::mix(c.min, c.max, rng_.value());
    p.rotation = main.startRotation.Draw(rng_);
    p.angularVelocity = rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Draw(rng_) : 0.0f;
    // Sets size and colour for age 0, as the particle can be drawn before Age first touches it.
    ApplyLifetimeModules(p);
    particles_.push_back(p);
  }
}

// Gives a position and a unit direction in local space. A disabled shape and the point keep the
// defaults set here, the origin and +z.
void ParticleSystem::SampleShape(glm::vec3& position, glm::vec3& direction) {
  position = glm::vec3(0.0f);
  direction = glm::vec3(0.0f, 0.0f, 1.0f);
  if (!shape.enabled) return;
  const float arc = glm::radians(std::clamp(shape.arc, 0.0f, 360.0f));
  const float radius = std::max(0.0f, shape.radius);
  switch (shape.shapeType) {
  case ParticleShapeType::Point:
    return;
  case ParticleShapeType::Sphere:
  case ParticleShapeType::Hemisphere: {
    // An even z with an even angle spreads points evenly over a sphere; drawing two angles would
    // crowd them at the poles.
    float z = rng_.Range(-1.0f, 1.0f);
    if (shape.shapeType == ParticleShapeType::Hemisphere) z = std::abs(z);
    const float a = rng_.Range(0.0f, kTwoPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    direction = {r * std::cos(a), r * std::sin(a), z};
    position = direction * (radius * RadialFraction(rng_, shape.radiusThickness, true));
    return;
  }
  case ParticleShapeType::Cone: {
    const float a = rng_.Range(0.0f, arc);
    const float f = RadialFraction(rng_, shape.radiusThickness, false);
    const glm::vec2 around(std::cos(a), std::sin(a));
    position = glm::vec3(around * (radius * f), 0.0f);
    // Particles nearer the rim lean out further, up to the cone's angle.
    const float tilt = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * f;
    direction = {around.x * std::sin(tilt), around.y * std::sin(tilt), std::cos(tilt)};
    return;
  }
  case ParticleShapeType::Circle: {
    const float a = rng_.Range(0.0f, arc);
    const glm::vec3 around(std::cos(a), std::sin(a), 0.0f);
    position = around * (radius * RadialFraction(rng_, shape.radiusThickness, false));
    direction = around;
    return;
  }
  case ParticleShapeType::Donut: {
    const float a = rng_.Range(0.0f, arc);
    const glm::vec3 around(std::cos(a), std::sin(a), 0.0f);
    const float b = rng_.Range(0.0f, kTwoPi);
    // Out from the ring's centre line, in the plane of the radius and the z axis.
    const glm::vec3 tube = around * std::cos(b) + glm::vec3(0.0f, 0.0f, std::sin(b));
    // shape.radius is the distance to the ring's centre line and donutRadius that of the tube
    // around it; at 0 the particles start on the line but still fly outwards from it.
    const float tubeRadius = std::max(0.0f, shape.donutRadius) * RadialFraction(rng_, shape.radiusThickness, false);
    position = around * radius + tube * tubeRadius;
    direction = tube;
    return;
  }
  }
}

} // namespace engine
