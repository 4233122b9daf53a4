#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A pooled spark: one burst of 20 particles living 0.5 s, in a cycle of 1 s that does not loop.
struct Spark : ::testing::Test {
  Engine e;
  Object* fx = nullptr;
  ParticleSystem* ps = nullptr;

  void SetUp() override {
    fx = CreateObject("spark");
    ps = fx->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.looping = false;
    ps->main.duration = 1.0f;
    ps->main.startLifetime = 0.5f;
    ps->main.startSpeed = 2.0f;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 20, 20, 1, 0.01f}};
  }
  // Frames until the particles have stopped (or the limit).
  int FramesUntilStopped(int limit) {
    for (int i = 1; i <= limit; ++i) {
      e.Frame(kDt);
      if (ps->isStopped()) return i;
    }
    return -1;
  }
};

TEST_F(Spark, PlaysBurstsAndStopsByItselfAfterCycleAndLifetime) {
  e.RunFrames(5);
  EXPECT_TRUE(ps->isStopped()) << "playOnAwake off: nothing until Play";
  EXPECT_EQ(ps->particleCount(), 0);

  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped());
  e.Frame(kDt);
  EXPECT_EQ(ps->particleCount(), 20);
  // The burst's particles die after 0.5 s; the cycle runs to 1 s; then the system stops by itself.
  e.RunFrames(31);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying()) << "the cycle is not over yet";
  const int more = FramesUntilStopped(120);
  EXPECT_NEAR(more, 28, 2) << "1 s cycle = 60 frames in all";
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Spark, StopLetsParticlesLiveOutUnlessCleared) {
  ps->Play();
  e.Frame(kDt);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped()) << "20 particles are still alive";
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_NEAR(FramesUntilStopped(120), 30, 1) << "they die at their 0.5 s lifetime";

  ps->Play();
  e.Frame(kDt);
  ASSERT_EQ(ps->particleCount(), 20);
  ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(Spark, LoopingRepeatsUntilLoopingIsSwitchedOff) {
  ps->main.looping = true;
  ps->Play();
  e.RunFrames(10 * 60 + 15); // a quarter into the eleventh cycle
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 20) << "one burst per cycle: the previous one died at 0.5 s";
  // The absorb stream's stop: looping off, wait until the particles have stopped.
  ps->main.looping = false;
  const int frames = FramesUntilStopped(300);
  EXPECT_GT(frames, 0);
  EXPECT_LE(frames, 60 + 31) << "at most the rest of this cycle plus one lifetime";
}

struct BurstCase {
  const char* name;
  ParticleBurst burst;
  float duration;
  bool looping;
  float seconds;
  int expected; // particles emitted in all
};

void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class ParticleBursts : public ::testing::TestWithParam<BurstCase> {};

TEST_P(ParticleBursts, EmitTheirCountAtTheirTimes) {
  const BurstCase& c = GetParam();
  Engine e;
  auto* ps = CreateObject("fx")->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.duration = c.duration;
  ps->main.looping = c.looping;
  ps->main.startLifetime = 100.0f; // nobody dies: the count is everything emitted
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {c.burst};
  ps->Play();
  e.RunFrames(static_cast<int>(std::lround(c.seconds * 60.0f)));
  EXPECT_EQ(ps->particleCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleBursts,
    ::testing::Values(BurstCase{"at_start", {0.0f, 15, 15, 1, 0.01f}, 1.0f, false, 0.1f, 15},
                      BurstCase{"later_not_yet", {0.5f, 15, 15, 1, 0.01f}, 1.0f, false, 0.45f, 0},
                      BurstCase{"later_fired", {0.5f, 15, 15, 1, 0.01f}, 1.0f, false, 0.55f, 15},
                      // Three repetitions 0.2 s apart: at 0, 0.2 and 0.4 s.
                      BurstCase{"cycles", {0.0f, 4, 4, 3, 0.2f}, 1.0f, false, 1.0f, 12},
                      // Repetitions past the end of the cycle do not happen.
                      BurstCase{"cycles_cut_by_duration", {0.0f, 4, 4, 5, 0.3f}, 1.0f, false, 3.0f, 16},
                      // Each loop of 1 s fires again: 3 s of looping = 3 bursts.
                      BurstCase{"per_loop", {0.0f, 5, 5, 1, 0.01f}, 1.0f, true, 2.99f, 15},
                      BurstCase{"not_looping_once", {0.0f, 5, 5, 1, 0.01f}, 1.0f, false, 2.99f, 5},
                      BurstCase{"past_duration_never", {1.5f, 5, 5, 1, 0.01f}, 1.0f, true, 4.0f, 0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(ParticleSystem, RateOverTimeAndTheParticleCap) {
  Engine e;
  auto* ps = CreateObject("glow")->AddComponent<ParticleSystem>();
  ps->main.startLifetime = 10.0f;
  ps->emission.rateOverTime = 30.0f;
  e.RunFrames(60); // playOnAwake: starts at the first tick
  EXPECT_NEAR(ps->particleCount(), 30, 1) << "30 per second for 1 s";
  ps->main.maxParticles = 40;
  e.RunFrames(120);
  EXPECT_EQ(ps->particleCount(), 40);
}

TEST(ParticleSystem, PlayOnAwakeFollowsActivation) {
  Engine e;
  Object* star = CreateObject("star");
  Object* glowObj = CreateObject("glow", &star->transform());
  glowObj->SetActive(false); // the star's effects are inactive in the template
  auto* glow = glowObj->AddComponent<ParticleSystem>();
  glow->emission.rateOverTime = 100.0f;
  e.RunFrames(10);
  EXPECT_FALSE(glow->isPlaying());
  EXPECT_EQ(glow->particleCount(), 0);

  glowObj->SetActive(true);
  EXPECT_TRUE(glow->isPlaying()) << "reports playing at once; emits from this frame's tick";
  e.RunFrames(30);
  EXPECT_GT(glow->particleCount(), 40);

  // Deactivated, the system is frozen; back on it starts again from nothing.
  glowObj->SetActive(false);
  const int frozen = glow->particleCount();
  e.RunFrames(30);
  EXPECT_EQ(glow->particleCount(), frozen);
  glowObj->SetActive(true);
  e.Frame(kDt);
  EXPECT_LE(glow->particleCount(), 2);

  // playOnAwake switched off after AddComponent (as a template does) is honoured.
  auto* quiet = CreateObject("quiet")->AddComponent<ParticleSystem>();
  quiet->main.playOnAwake = false;
  e.RunFrames(10);
  EXPECT_TRUE(quiet->isStopped());
}

TEST(ParticleSystem, PlayAndAliveReachChildSystems) {
  Engine e;
  Object* root = CreateObject("explosion");
  auto* parent = root->AddComponent<ParticleSystem>();
  auto* child = CreateObject("debris", &root->transform())->AddComponent<ParticleSystem>();
  for (ParticleSystem* ps : {parent, child}) {
    ps->main.playOnAwake = false;
    ps->main.looping = false;
    ps->main.duration = 0.1f;
    ps->emission.rateOverTime = 0.0f;
  }
  parent->emission.bursts = {{0, 1, 1, 1, 0.01f}};
  parent->main.startLifetime = 0.2f;
  child->emission.bursts = {{0, 1, 1, 1, 0.01f}};
  child->main.startLifetime = 1.0f;

  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  e.RunFrames(30); // 0.5 s: the parent's particle is gone, the child's is not
  EXPECT_TRUE(parent->isStopped());
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive()) << "alive through its child";
  parent->Clear();
  EXPECT_FALSE(parent->IsAlive());
}

TEST(ParticleSystem, MotionAndLifetimeModules) {
  Engine e;
  Object* o = CreateObject("flame");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.startLifetime = 1.0f;
  ps->main.startSpeed = 0.0f;
  ps->main.startSize = MinMaxFloat(2.0f, 2.0f);
  ps->main.startColor = glm::vec4(1, 1, 1, 1);
  ps->main.gravityModifier = 1.0f;
  ps->shape.shapeType = ParticleShapeType::Point;
  ps->sizeOverLifetime = {true, 1.0f, 0.0f};
  ps->colorOverLifetime = {true, glm::vec4(1, 1, 1, 1), glm::vec4(1, 0, 0, 0)};
  ps->Emit(1);
  ps->Simulate(0.5f);
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& p = ps->particles()[0];
  // Half its life: size 2 x (1 + (0 - 1) x 0.5) = 1, colour white x halfway to (1, 0, 0, 0).
  EXPECT_FLOAT_EQ(p.size, 1.0f);
  EXPECT_EQ(p.color, glm::vec4(1, 0.5f, 0.5f, 0.5f));
  // One step of 0.5 s under 9.81 down: v = -4.905, moved v x 0.5.
  EXPECT_NEAR(p.velocity.y, -4.905f, 1e-4f);
  EXPECT_NEAR(p.position.y, -2.4525f, 1e-4f);
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 0) << "dies at its lifetime";
}

TEST(ParticleSystem, LocalParticlesFollowTheObjectWorldOnesStay) {
  Engine e;
  Object* o = CreateObject("trail");
  auto* local = o->AddComponent<ParticleSystem>();
  auto* world = CreateObject("trailWorld", &o->transform())->AddComponent<ParticleSystem>();
  for (ParticleSystem* ps : {local, world}) {
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0.0f;
    ps->shape.shapeType = ParticleShapeType::Point;
  }
  world->main.simulationSpace = ParticleSpace::World;
  local->Emit(1);
  world->Emit(1);
  o->transform().SetPosition({5, 0, 0});
  e.Frame(kDt);
  const auto worldPos = [](const ParticleSystem* ps) {
    return glm::vec3(ps->renderMatrix() * glm::vec4(ps->particles()[0].position, 1.0f));
  };
  EXPECT_EQ(worldPos(local), glm::vec3(5, 0, 0));
  EXPECT_EQ(worldPos(world), glm::vec3(0, 0, 0));
}

TEST(ParticleSystem, ShapesPlaceParticlesWhereTheySay) {
  Engine e;
  auto* ps = CreateObject("ring")->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.maxParticles = 10000;
  ps->shape.radius = 2.0f;
  const auto emitted = [&] {
    ps->Clear();
    ps->Emit(300);
    return ps->particles();
  };
  ps->shape.shapeType = ParticleShapeType::Sphere;
  ps->shape.radiusThickness = 0.0f;
  for (const Particle& p : emitted()) EXPECT_NEAR(glm::length(p.position), 2.0f, 1e-4f);
  ps->shape.radiusThickness = 1.0f;
  for (const Particle& p : emitted()) EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
  // A ring spark: a donut of radius 2 and thickness 0.35 in the x-y plane.
  ps->shape.shapeType = ParticleShapeType::Donut;
  ps->shape.donutRadius = 0.35f;
  for (const Particle& p : emitted()) {
    const float fromCentreLine = glm::length(glm::vec2(glm::length(glm::vec2(p.position)) - 2.0f, p.position.z));
    EXPECT_LE(fromCentreLine, 0.35f + 1e-4f);
  }
  ps->shape.shapeType = ParticleShapeType::Cone;
  ps->shape.angle = 20.0f;
  for (const Particle& p : emitted()) {
    EXPECT_EQ(p.position.z, 0.0f);
    EXPECT_GE(glm::normalize(p.velocity).z, std::cos(glm::radians(20.0f)) - 1e-4f) << "within the cone";
  }
}

TEST(ParticleSystem, RepeatsBySeedAndLeavesTheGameRandomAlone) {
  Engine e;
  Random::InitState(7);
  const float expected = RandomGenerator(7).value();
  auto make = [] {
    auto* ps = CreateObject("fx")->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startSpeed = MinMaxFloat(1.0f, 5.0f);
    ps->shape.shapeType = ParticleShapeType::Sphere;
    ps->SetRandomSeed(1234);
    ps->Emit(50);
    return ps;
  };
  ParticleSystem* a = make();
  ParticleSystem* b = make();
  for (size_t i = 0; i < 50; ++i) {
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
  }
  EXPECT_EQ(Random::value(), expected) << "effects must not draw from the game's generator";
}

TEST(ParticleSystem, ParticlesDieInsideTriggerColliders) {
  Engine e;
  // The drain stream: particles fly along +z into the target's body sphere at z = 5.
  Object* target = CreateObject("target");
  target->transform().SetPosition({0, 0, 5});
  auto* body = target->AddComponent<SphereCollider>();
  body->SetTrigger(true);
  body->SetRadius(1.0f);

  auto* ps = CreateObject("stream")->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.startLifetime = 10.0f;
  ps->main.startSpeed = 10.0f;
  ps->shape.shapeType = ParticleShapeType::Point;
  ps->trigger.enabled = true;
  ps->trigger.colliders = {Ref<Collider>(body)};
  ps->Emit(5);
  e.RunFrames(18); // 0.3 s: 3 units travelled, short of the sphere's near side at 4
  EXPECT_EQ(ps->particleCount(), 5);
  e.RunFrames(12); // 0.5 s: at 5, inside
  EXPECT_EQ(ps->particleCount(), 0);

  // A destroyed collider in the list is simply skipped.
  Destroy(target);
  e.Frame(kDt);
  ps->Emit(2);
  e.RunFrames(30);
  EXPECT_EQ(ps->particleCount(), 2);
}

} // namespace
} // namespace engine
