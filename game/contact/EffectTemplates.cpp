/*
 * Builds the arcade's effect prefabs in code, each kept in a function-local static that is made on
 * the first call and returned by reference after that. A prefab pairs a name with a function that
 * adds components to a root object. The explosions come from one table whose row number is the
 * index callers ask for, and carry an EffectControl that starts them and gives them back. The
 * stream loops and is left to its AbsorbEffect.
 */
#include "game/contact/EffectTemplates.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/contact/AbsorbEffect.h"
#include "game/contact/EffectControl.h"
#include "game/contact/PlanetImpactEffect.h"

#include <iterator>
#include <string>

namespace game::EffectTemplates {

const engine::Prefab& AbsorbLine() {
  static const engine::Prefab prefab("AbsorbLine", [](engine::Object& root) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    // World space keeps the two end points independent of the zone the line is parented under.
    line->SetUseWorldSpace(true);
    line->SetWidth(0.06f, 0.02f);
    line->SetColors(glm::vec4(1.0f, 0.35f, 0.2f, 0.9f), glm::vec4(1.0f, 0.8f, 0.4f, 0.3f));
  });
  return prefab;
}

namespace {

// How each explosion looks, by use.
struct Burst {
  int count;
  // Lifetime, speed and size are upper limits: a particle draws its value between a fixed share of
  // the limit and the whole of it.
  float lifetime;
  float speed;
  float size;
  glm::vec4 color;
  engine::ParticleShapeType shape;
  float radius;
};

// The row order is the explosion index. Rows 3 and 4 must stay the spark and the ring spark that
// PlanetImpactEffect asks for, so a new kind belongs at the end.
constexpr Burst kBursts[] = {
    {18, 0.45f, 2.0f, 0.18f, {1.0f, 0.75f, 0.45f, 1.0f}, engine::ParticleShapeType::Sphere, 0.1f}, // asteroid hit
    {10, 0.30f, 1.5f, 0.12f, {0.6f, 0.8f, 1.0f, 1.0f}, engine::ParticleShapeType::Sphere, 0.05f},  // beam on rock
    {14, 0.35f, 2.0f, 0.16f, {0.6f, 0.8f, 1.0f, 1.0f}, engine::ParticleShapeType::Sphere, 0.1f},   // beam on body
    {8, 0.30f, 1.2f, 0.12f, {1.0f, 0.9f, 0.6f, 1.0f}, engine::ParticleShapeType::Sphere, 0.05f},   // spark
    {24, 0.35f, 0.4f, 0.14f, {1.0f, 0.85f, 0.5f, 1.0f}, engine::ParticleShapeType::Donut, 0.5f},   // ring spark
    {60, 1.20f, 4.0f, 0.35f, {1.0f, 0.55f, 0.25f, 1.0f}, engine::ParticleShapeType::Sphere, 0.4f}, // planet
    {90, 1.60f, 6.0f, 0.50f, {1.0f, 0.85f, 0.55f, 1.0f}, engine::ParticleShapeType::Sphere, 0.6f}, // star
};

} // namespace

const std::vector<engine::Prefab>& Explosions() {
  static const std::vector<engine::Prefab> prefabs = [] {
    std::vector<engine::Prefab> list;
    for (int i = 0; i < static_cast<int>(std::size(kBursts)); ++i) {
      // The index is captured by value because the builder can run long after this loop has ended.
      list.emplace_back("Explosion" + std::to_string(i), [i](engine::Object& root) {
        const Burst& b = kBursts[i];
        auto* particles = root.AddComponent<engine::ParticleSystem>();
        particles->main.duration = b.lifetime;
        // The system has to end by itself: EffectControl gives the object back only once the
        // particles have stopped.
        particles->main.looping = false;
        particles->main.playOnAwake = false;
        // Row 5, for example, gives lives from 0.72 to 1.2 seconds, speeds from 2 to 4 and sizes
        // from 0.21 to 0.35.
        particles->main.startLifetime = engine::MinMaxFloat(b.lifetime * 0.6f, b.lifetime);
        particles->main.startSpeed = engine::MinMaxFloat(b.speed * 0.5f, b.speed);
        particles->main.startSize = engine::MinMaxFloat(b.size * 0.6f, b.size);
        particles->main.startColor = engine::MinMaxColor(b.color);
        particles->main.simulationSpace = engine::ParticleSpace::World;
        // There is no steady flow; the single burst at time zero supplies the particles, exactly
        // b.count of them because its minimum and maximum are equal.
        particles->emission.rateOverTime = engine::MinMaxFloat(0.0f);
        particles->emission.bursts = {engine::ParticleBurst{0.0f, b.count, b.count, 1, 0.01f}};
        particles->shape.shapeType = b.shape;
        // For the ring spark this is only a starting value, since PlayRing overwrites the radius.
        particles->shape.radius = b.radius;
        particles->colorOverLifetime.enabled = true;
        particles->colorOverLifetime.end = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        particles->sizeOverLifetime.enabled = true;
        particles->sizeOverLifetime.end = 0.3f;
        // Each row has its own seed, from 0xE0 for row 0 to 0xE6 for row 6.
        particles->SetRandomSeed(0xE0u + static_cast<uint32_t>(i));
        root.AddComponent<EffectControl>()->index = i;
      });
    }
    return list;
  }();
  return prefabs;
}

const engine::Prefab& PlanetImpact() {
  // The marker has no particles of its own: it works out a position and borrows an explosion for
  // the visible part.
  static const engine::Prefab prefab("PlanetImpactEffect",
                                     [](engine::Object& root) { root.AddComponent<PlanetImpactEffect>(); });
  return prefab;
}

const engine::Prefab& AbsorbStream() {
  static const engine::Prefab prefab("AbsorbEffect", [](engine::Object& root) {
    auto* particles = root.AddComponent<engine::ParticleSystem>();
    particles->main.duration = 1.5f;
    particles->main.looping = true;
    particles->main.playOnAwake = false;
    // Long enough to cross a star's field under the steering force; the target's sphere ends them sooner.
    particles->main.startLifetime = engine::MinMaxFloat(1.6f, 2.4f);
    particles->main.startSpeed = engine::MinMaxFloat(0.2f, 0.6f);
    particles->main.startSize = engine::MinMaxFloat(0.12f, 0.3f);
    particles->main.startColor =
        engine::MinMaxColor(glm::vec4(1.0f, 0.55f, 0.2f, 1.0f), glm::vec4(1.0f, 0.9f, 0.5f, 1.0f));
    particles->main.simulationSpace = engine::ParticleSpace::World;
    // At 40 particles a second living at most 2.4 seconds, about 96 exist at once, so these values
    // stay well under the cap.
    particles->main.maxParticles = 300;
    particles->emission.rateOverTime = engine::MinMaxFloat(40.0f);
    particles->shape.shapeType = engine::ParticleShapeType::Sphere;
    particles->shape.radius = 0.5f;
    particles->shape.radiusThickness = 0.0f;
    particles->colorOverLifetime.enabled = true;
    particles->colorOverLifetime.end = glm::vec4(1.0f, 1.0f, 1.0f, 0.2f);
    particles->sizeOverLifetime.enabled = true;
    particles->sizeOverLifetime.end = 0.4f;
    particles->SetRandomSeed(0xAB50u);
    root.AddComponent<AbsorbEffect>()->effect = particles;
  });
  return prefab;
}

} // namespace game::EffectTemplates
