// What happens when things touch in the arcade, through the real body templates and the physics steps: asteroids
// striking bodies, bodies of two systems hurting each other with sparks, black holes devouring, stars draining
// lighter stars through a pooled stream, and where a spark is placed.
#include "engine/render/ParticleSystem.h"
#include "game/bodies/DamageField.h"
#include "game/bodies/NeutronStarControl.h"
#include "game/contact/AbsorbEffect.h"
#include "game/contact/EffectControl.h"
#include "game/contact/GravityField.h"
#include "game/contact/PlanetImpactEffect.h"
#include "game/support/ArenaFixture.h"

#include <glm/geometric.hpp>

namespace game::testing {
namespace {

constexpr float kStep = 0.02f; // one frame, one physics step

using ContactTest = ArenaFixture;

TEST_F(ContactTest, AsteroidStrikeFeedsAndHurtsByKind) {
  struct Case {
    PlanetType type;
    bool players;
    int mass, HP;   // of the body after the strike of an asteroid of mass 7 (body at 1000 / 1000)
    int earned;     // mass counted for the player
    bool explosion; // explosion 0 at the asteroid
  };
  const Case cases[] = {
      {PlanetType::rock, true, 1002, 998, 2, true},           // feeds ceil(7/6) = 2, costs ceil(3.5) = 4
      {PlanetType::rock, false, 1002, 998, 0, true},          // an enemy's body counts nothing for the player
      {PlanetType::formingPlanet, true, 1003, 1003, 3, true}, // 7 / 2 = 3, no damage
      {PlanetType::blackhole, true, 1007, 1007, 7, false},    // all of it, no explosion
  };
  SolarSystem* player = System();
  StartArcade(player);
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.players);
    x += 50.0f;
    SolarSystem* owner = c.players ? player : System(glm::vec3(x, 0, 0));
    PlanetSystem* body = Body(owner, c.type, glm::vec3(x, 0, 0), 0.3f, 1000);
    // The hole's field would take the asteroid before it strikes: only the strike is looked at here.
    if (auto* field = body->object().GetComponentInChildren<GravityField>()) field->object().SetActive(false);
    const int earnedBefore = control->earnedMass;
    const int explosionsBefore = ActiveEffects("Explosion0");
    AsteroidControl* rock = Asteroid(glm::vec3(x, 0, 0), 7);
    engine.Frame(kStep);
    EXPECT_EQ(body->parameter().mass, c.mass);
    EXPECT_EQ(body->parameter().HP, c.HP);
    EXPECT_EQ(control->earnedMass - earnedBefore, c.earned);
    EXPECT_EQ(ActiveEffects("Explosion0") - explosionsBefore, c.explosion ? 1 : 0);
    EXPECT_FALSE(rock->object().activeSelf()) << "the asteroid is pooled again";
  }
}

TEST_F(ContactTest, OutsideTheArcadeNothingTouches) {
  SolarSystem* a = System();
  SolarSystem* b = System(glm::vec3(0.5f, 0, 0));
  PlanetSystem* rock = Body(a, PlanetType::rock, glm::vec3(0), 1.0f, 1000);
  PlanetSystem* other = Body(b, PlanetType::rock, glm::vec3(0.5f, 0, 0), 1.0f, 1000);
  Asteroid(glm::vec3(0), 7);
  engine.RunFrames(5, kStep);
  EXPECT_EQ(rock->parameter().mass, 1000);
  EXPECT_EQ(rock->parameter().HP, 1000);
  EXPECT_EQ(other->parameter().HP, 1000);
}

TEST_F(ContactTest, BlackHoleDevoursUnlessTheOtherHoleIsAsHeavy) {
  struct Case {
    PlanetType otherType;
    int otherMass;
    bool holeIsPlayers;
    int holeMass; // after the touch (hole at 1000)
    bool devoured;
    int gp, earnedMass;
  };
  const Case cases[] = {
      {PlanetType::blackhole, 1000, true, 1000, false, 0, 0},
      {PlanetType::blackhole, 999, true, 1099, true, 20, 99}, // a tenth of 999
      {PlanetType::rock, 500, true, 1050, true, 1, 50},
      {PlanetType::rock, 500, false, 1050, true, 0, 0}, // an enemy hole earns the player nothing
  };
  SolarSystem* player = System();
  StartArcade(player);
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherMass * 10 + c.holeIsPlayers);
    x += 50.0f;
    SolarSystem* holeOwner = c.holeIsPlayers ? player : System(glm::vec3(x, 0, 0));
    PlanetSystem* hole = Body(holeOwner, PlanetType::blackhole, glm::vec3(x, 0, 0), 0.3f, 1000);
    PlanetSystem* other = Body(System(glm::vec3(x, 0, 0)), c.otherType, glm::vec3(x + 0.4f, 0, 0), 0.3f, c.otherMass);
    const int gp = control->earnedGP, mass = control->earnedMass;
    engine.Frame(kStep);
    EXPECT_EQ(hole->parameter().mass, c.holeMass);
    EXPECT_EQ(other->isDestroy(), c.devoured);
    EXPECT_EQ(control->earnedGP - gp, c.gp);
    EXPECT_EQ(control->earnedMass - mass, c.earnedMass);
  }
}

TEST_F(ContactTest, OverlappingBodiesSparkFromTheLargerOrBoth) {
  struct Case {
    float sizeA, sizeB;
    int sparks; // ring sparks after the first step of the overlap
  };
  StartArcade(System(glm::vec3(-100, 0, 0)));
  float x = 0.0f;
  for (const Case& c : {Case{1.0f, 1.0f, 2}, Case{2.0f, 1.0f, 1}}) {
    SCOPED_TRACE(c.sizeA);
    x += 50.0f;
    const int before = ActiveEffects("Explosion4");
    PlanetSystem* a = Body(System(glm::vec3(x, 0, 0)), PlanetType::rock, glm::vec3(x, 0, 0), c.sizeA, 100000);
    PlanetSystem* b = Body(System(glm::vec3(x, 0, 0)), PlanetType::rock, glm::vec3(x + 1.5f, 0, 0), c.sizeB, 100000);
    SphereOfSize(a);
    SphereOfSize(b);
    engine.Frame(kStep);
    EXPECT_EQ(ActiveEffects("Explosion4") - before, c.sparks);
  }
}

TEST_F(ContactTest, OverlapHurtsByTheOthersMassAndLifeEveryStep) {
  StartArcade(System(glm::vec3(-100, 0, 0)));
  PlanetSystem* light = Body(System(), PlanetType::rock, glm::vec3(0), 1.0f, 10);
  PlanetSystem* heavy = Body(System(), PlanetType::rock, glm::vec3(0.5f, 0, 0), 1.0f, 3000);
  engine.Frame(kStep);                    // entry
  EXPECT_EQ(light->parameter().HP, 6);    // ceil(0.02 x ((3000 + 3000) / 30)) = ceil(4) = 4
  EXPECT_EQ(heavy->parameter().HP, 3000); // ceil(0.02 x ((10 + 10) / 30)) = ceil(0.02 x 0) = 0
  engine.Frame(kStep);                    // staying
  EXPECT_EQ(light->parameter().HP, 2);
  engine.Frame(kStep);
  EXPECT_TRUE(light->isDestroy());
  EXPECT_EQ(control->earnedGP, 1); // a rock planet of another system than the player's
  EXPECT_EQ(heavy->parameter().HP, 3000);
}

TEST_F(ContactTest, SparkSitsWhereTheSpheresMeet) {
  struct Case {
    float r1, r2, d;
    bool inside;
    int effect;   // explosion shown, -1 for none
    float x;      // where along A -> B (A at the origin, B on +x)
    float radius; // of a ring spark
    float range;
  };
  const Case cases[] = {
      {1.0f, 3.0f, 1.0f, true, -1, 0.0f, 0.0f, 0.0f},       // one sphere inside the other
      {1.0f, 3.0f, 5.0f, false, 3, 1.25f, 0.0f, 0.0f},      // apart: t = 1 / 4
      {1.0f, 1.0f, 1.5f, false, 4, 0.75f, 0.9114f, 0.25f},  // e = 0.75, h = sqrt(1 - 0.5625), + 0.25
      {1.0f, 1.0f, 1.9f, false, 4, 0.95f, 0.75f, 0.25f},    // h = 0.31 < 0.5 with both above 0.5
      {3.0f, 1.0f, 2.5f, false, 4, 2.85f, 1.1367f, 0.45f},  // e = 0.35, t = 2.85 / 2.5, sqrt(1 - 0.1225) + 0.2
      {2.0f, 1.9f, 1.0f, false, 4, 0.695f, 2.0254f, 0.35f}, // e = 0.305, sqrt(3.61 - 0.093) + 0.15
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.r1) + " " + std::to_string(c.r2) + " " + std::to_string(c.d));
    PlanetImpactEffect* marker = supplier->GetImpactEffect();
    ASSERT_NE(marker, nullptr);
    const int sparks = ActiveEffects("Explosion3"), rings = ActiveEffects("Explosion4");
    EXPECT_EQ(marker->ApplyEffect(glm::vec3(0), c.r1, glm::vec3(c.d, 0, 0), c.r2), c.inside);
    EXPECT_FALSE(marker->object().activeSelf()) << "the marker is pooled again";
    EXPECT_EQ(ActiveEffects("Explosion3") - sparks, c.effect == 3 ? 1 : 0);
    EXPECT_EQ(ActiveEffects("Explosion4") - rings, c.effect == 4 ? 1 : 0);
    if (c.effect < 0) continue;
    EffectControl* shown = nullptr;
    for (engine::Transform* child : supplier->otherZone->transform().children())
      if (child->object().name() == "Explosion" + std::to_string(c.effect) && child->object().activeSelf())
        shown = child->object().GetComponent<EffectControl>();
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(glm::distance(shown->transform().position(), glm::vec3(c.x, 0, 0)), 0.0f, 1e-3f);
    if (c.effect == 4) {
      EXPECT_NEAR(shown->effect->shape.radius, c.radius, 1e-3f);
      EXPECT_FLOAT_EQ(shown->effect->shape.donutRadius, c.range);
      EXPECT_NEAR(glm::dot(shown->transform().forward(), glm::vec3(-1, 0, 0)), 1.0f, 1e-4f) << "faces A";
    }
    engine.RunFrames(120, 1.0f / 60.0f); // every spark back in the pool before the next case
  }
}

TEST_F(ContactTest, StarsDrainLighterStarsNeutronStarsAndHolesAnyStar) {
  struct Case {
    PlanetType type;
    int mass;
    float distance;
    int starMass;
    int damage, heal; // per frame at 60 frames a second, to the star and to the drainer; 0 when not drained
    bool drainedBack; // the star, being heavier, drains the drainer instead
    float cycle;      // of the stream
  };
  const Case cases[] = {
      {PlanetType::sun, 5000, 2.5f, 4000, 1, 1, false, 1.5f},     // ceil((1/60) x 1000 / 120) = 1, heals 1
      {PlanetType::sun, 100000, 2.5f, 4000, 14, 4, false, 1.5f},  // ceil((1/60) x 96000 / 120) = 14, heals 14 / 3
      {PlanetType::sun, 4000, 2.5f, 5000, 0, 0, true, 0.0f},      // a heavier star is not drained
      {PlanetType::neutron, 1000, 1.5f, 5000, 1, 1, false, 1.2f}, // any star, at least 1
      {PlanetType::blackhole, 1000, 2.0f, 5000, 1, 1, false, 0.7f},
  };
  StartArcade(System(glm::vec3(-500, 0, 0)));
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 1000000 + c.mass);
    x += 100.0f;
    PlanetSystem* drainer =
        Body(System(glm::vec3(x, 0, 0)), c.type, glm::vec3(x, 0, 0), c.type == PlanetType::sun ? 1.0f : 0.3f, c.mass);
    drainer->parameter().HP = c.mass - 1000;
    if (auto* neutron = drainer->object().GetComponent<NeutronStarControl>()) {
      neutron->beamRate = 0; // the beams along z keep off the star on x
      neutron->beamImage->transform().SetLocalEulerAngles(glm::vec3(0));
    }
    PlanetSystem* star =
        Body(System(glm::vec3(x, 0, 0)), PlanetType::sun, glm::vec3(x + c.distance, 0, 0), 1.0f, c.starMass);
    auto* field = drainer->object().GetComponentInChildren<DamageField>();
    ASSERT_NE(field, nullptr);
    engine.RunFrames(3, 1.0f / 60.0f); // the physics step of entry comes within these
    ASSERT_EQ(field->Effects.size(), c.damage ? 1u : 0u);
    EXPECT_EQ(star->object().GetComponentInChildren<DamageField>()->Effects.size(), c.drainedBack ? 1u : 0u);
    const int starHP = star->parameter().HP, drainerHP = drainer->parameter().HP;
    engine.RunFrames(6, 1.0f / 60.0f);
    EXPECT_EQ(starHP - star->parameter().HP, 6 * c.damage);
    // 5000 - 4000 drains 1 a frame from the lighter one.
    EXPECT_EQ(drainer->parameter().HP - drainerHP, c.drainedBack ? -6 : 6 * c.heal);
    if (!c.damage) continue;

    AbsorbEffect* stream = field->Effects.front().second.get();
    ASSERT_NE(stream, nullptr);
    EXPECT_FLOAT_EQ(stream->effect->main.duration, c.cycle);
    EXPECT_EQ(stream->target.get(), &drainer->object());
    EXPECT_EQ(stream->source.get(), &star->object());
    EXPECT_EQ(stream->effect->trigger.colliders.front().get(), drainer->planetBody->sphere.get());
    EXPECT_NEAR(glm::distance(stream->transform().position(), star->transform().position()), 0.0f, 1e-4f);
    EXPECT_GT(stream->effect->particleCount(), 0);

    // The star leaves: the entry goes, and the stream goes back to the pool once its particles are gone.
    star->transform().SetPosition(glm::vec3(x + 40.0f, 0, 0));
    engine.RunFrames(3, 1.0f / 60.0f);
    EXPECT_TRUE(field->Effects.empty());
    EXPECT_TRUE(stream->object().activeSelf()) << "still letting its last particles go";
    engine.RunFrames(6 * 60, 1.0f / 60.0f);
    EXPECT_FALSE(stream->object().activeSelf());
    EXPECT_FALSE(stream->target);
  }
}

TEST_F(ContactTest, SupplierHandsOutMarkersStreamsAndPointersFromThePool) {
  PlanetImpactEffect* marker = supplier->GetImpactEffect();
  AbsorbEffect* stream = supplier->GetAbsorbEffect();
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(marker->transform().parent(), &supplier->otherZone->transform());
  EXPECT_TRUE(stream->object().activeInHierarchy());
  marker->ApplyEffect(glm::vec3(0), 1.0f, glm::vec3(0), 1.0f); // nothing to show; back to the pool
  EXPECT_EQ(supplier->GetImpactEffect(), marker);

  EXPECT_EQ(supplier->GetSolarPointer(), nullptr) << "the pointer template is the arcade's, set by the scene";
  supplier->playerRadarZone = engine::CreateObject("Radar");
  supplier->playerRadarZone->transform().SetPosition(glm::vec3(4, 0, 4));
  supplier->SolarPointerTemplate = engine::Prefab("Pointer", [](engine::Object&) {});
  engine::Object* pointer = supplier->GetSolarPointer();
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(pointer->transform().parent(), &supplier->playerRadarZone->transform());
  EXPECT_EQ(pointer->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_TRUE(pointer->activeSelf());
}

} // namespace
} // namespace game::testing
