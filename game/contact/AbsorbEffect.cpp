/*
 * Runs one particle stream from a drained star to the body draining it, from start to its return
 * to the pool. StartAbsorb sets up the particle system and starts Steering, which re-aims the
 * force until a body is missing or inactive. That case and an outside Stop both go through
 * BeginStop, and stopping_ keeps the closing sequence from being started twice for one stream.
 */
#include "game/contact/AbsorbEffect.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/contact/BufferControl.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {

namespace {
constexpr float kSteerEvery = 0.1f;      // seconds between turns of the stream towards its target
constexpr float kPull = 6.0f;            // force on the particles, world units per second squared
constexpr float kLingerAfterStop = 2.0f; // seconds the stopped stream stays before it is pooled

float CycleOf(int effectLevel) {
  if (effectLevel == 1) return 1.2f;
  if (effectLevel == 2) return 0.7f;
  return 1.5f;
}

bool Present(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }
} // namespace

void AbsorbEffect::Awake() {
  if (!effect) effect = object().GetComponent<engine::ParticleSystem>();
}

void AbsorbEffect::StartAbsorb(engine::Object* targetPlanet, engine::Object* sourcePlant, int effectLevel,
                               float targetSize, float sourceSize, engine::Collider* targetBody) {
  target = targetPlanet;
  source = sourcePlant;
  // Cleared because a pooled stream still carries true from its previous run.
  stopping_ = false;
  if (engine::ParticleSystem* stream = effect.get()) {
    // Sizes 3 and 1.5 give a radius of 1.4; sizes 0.25 and 3 would give 0.15 and are raised to
    // 0.2.
    stream->shape.radius = std::clamp(std::min(targetSize, sourceSize) - 0.1f, 0.2f, 2.0f);
    stream->trigger.enabled = true;
    // Replaces the first entry on reuse, so the collider list does not grow with each run.
    if (stream->trigger.colliders.empty())
      stream->trigger.colliders.emplace_back(targetBody);
    else
      stream->trigger.colliders.front() = targetBody;
    stream->main.duration = CycleOf(effectLevel);
    stream->main.looping = true;
  }
  if (sourcePlant) transform().SetPosition(sourcePlant->transform().position());
  if (effect) effect->Play();
  steering_ = StartRoutine(Steering());
}

void AbsorbEffect::Update() {
  if (source) transform().SetPosition(source->transform().position());
}

void AbsorbEffect::Stop() {
  if (stopping_) return;
  // Steering ends here from outside; when it notices a lost body itself, it calls BeginStop and
  // then returns, so it needs no StopRoutine.
  StopRoutine(steering_);
  BeginStop();
}

void AbsorbEffect::BeginStop() {
  stopping_ = true;
  StartRoutine(StopSequence());
}

engine::Routine AbsorbEffect::Steering() {
  for (;;) {
    if (!Present(target) || !Present(source)) {
      if (!stopping_) BeginStop();
      co_return;
    }
    if (engine::ParticleSystem* stream = effect.get()) {
      const glm::vec3 toward = target->transform().position() - transform().position();
      const float length = glm::length(toward);
      stream->forceOverLifetime.enabled = true;
      stream->forceOverLifetime.space = engine::ParticleSpace::World;
      // When both positions coincide there is no direction, and dividing by the zero length would
      // give invalid numbers.
      stream->forceOverLifetime.force = length > 0.0f ? toward / length * kPull : glm::vec3(0.0f);
    }
    co_await engine::Seconds{kSteerEvery};
  }
}

engine::Routine AbsorbEffect::StopSequence() {
  if (effect) effect->main.looping = false;
  co_await engine::Until{[this] { return !effect || effect->isStopped(); }};
  co_await engine::Seconds{kLingerAfterStop};
  // Cleared before release so the pooled object no longer refers to its old bodies and Update has
  // nothing to follow.
  target.reset();
  source.reset();
  BufferControl::Release(&object());
}

} // namespace game
