// The scene's object pool and the arcade's statics when no arcade is running.
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/contact/EffectControl.h"
#include "game/support/ArcadeFixture.h"

namespace game::testing {
namespace {

// The builders are empty, so a copy's parent and active state in these tests come from the pool,
// not from its template.
const engine::Prefab kSpark("Spark", [](engine::Object&) {});
const engine::Prefab kFlare("Flare", [](engine::Object&) {});

using PoolTest = ArcadeFixture;

TEST_F(PoolTest, ReusesObjectsByTemplateName) {
  engine::Object* a = pool->GetBufferObject(kSpark);
  engine::Object* b = pool->GetBufferObject(kSpark);
  engine::Object* f = pool->GetBufferObject(kFlare);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->name(), "Spark"); // the first copy already carries the name it is filed under
  // Moved off the origin so that the zero local position checked below proves the return resets
  // it; an unmoved copy would pass without any reset.
  a->transform().SetPosition(glm::vec3(5.0f));
  pool->ReturnToBuffer(a);
  pool->ReturnToBuffer(f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), pool->GetBufferPlace("Spark"));
  EXPECT_EQ(a->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(pool->GetBufferPlace("Spark")->parent(), &pool->transform());

  EXPECT_EQ(pool->GetBufferObject(kFlare), f); // by name: a flare never comes back as a spark
  // b was never handed back, so a is the one spark waiting. Taking it leaves none, and the last
  // request of this test must not give out b, which is still in use.
  engine::Object* again = pool->GetBufferObject(kSpark);
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->transform().parent(), nullptr);
  EXPECT_FALSE(again->activeSelf()); // the caller activates it
  EXPECT_NE(pool->GetBufferObject(kSpark), b);
}

TEST_F(PoolTest, LostPlaceIsMadeAgain) {
  engine::Transform* place = pool->GetBufferPlace("Spark");
  EXPECT_EQ(pool->GetBufferPlace("Spark"), place);
  // The frame after Destroy lets the place really go before it is asked for again. The pool must
  // then notice the loss and build a new one, not hand out the old pointer.
  engine::Destroy(&place->object());
  engine.Frame(0.02f);
  engine::Transform* fresh = pool->GetBufferPlace("Spark");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->object().name(), "Spark");
  EXPECT_EQ(fresh->parent(), &pool->transform());
}

TEST_F(PoolTest, ExplosionsGoBackByThemselvesOnceTheyStop) {
  EffectControl* boom = supplier->GetExplosion(5);
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->transform().parent(), &supplier->otherZone->transform());
  EXPECT_TRUE(boom->object().activeInHierarchy());
  boom->Play();
  // 3 frames are 0.05 s, enough for particles to be out. The 180 further down are 3 s, by which
  // the effect has stopped and gone back without a call from the test.
  engine.RunFrames(3, 1.0f / 60.0f);
  EXPECT_TRUE(boom->object().activeSelf());
  EXPECT_GT(boom->effect->particleCount(), 0);
  engine.RunFrames(180, 1.0f / 60.0f);
  EXPECT_FALSE(boom->object().activeSelf());
  EXPECT_EQ(boom->transform().parent(), pool->GetBufferPlace("Explosion5"));
  EXPECT_EQ(supplier->GetExplosion(5), boom);

  EffectControl* ring = supplier->GetExplosion(4);
  ring->PlayRing(1.5f, 0.35f);
  EXPECT_EQ(ring->effect->shape.radius, 1.5f);
  EXPECT_EQ(ring->effect->shape.donutRadius, 0.35f);
}

TEST_F(PoolTest, UnknownExplosionIsRefusedWithALogLine) {
  engine::LogCapture log;
  EXPECT_EQ(supplier->GetExplosion(7), nullptr);
  EXPECT_EQ(supplier->GetExplosion(-1), nullptr);
  EXPECT_EQ(log.Count("explosion"), 2);
}

TEST_F(PoolTest, WithoutAPoolCopiesAreMadeAndDestroyed) {
  engine::Destroy(&pool->object());
  engine.Frame(0.02f);
  ASSERT_EQ(BufferControl::share(), nullptr);
  engine::LineRenderer* line = supplier->AddLine();
  ASSERT_NE(line, nullptr);
  // A Ref turns false once its object is destroyed, which a raw pointer could not show. With no
  // pool to take the line back, Release has to destroy it.
  const engine::Ref<engine::Object> object = &line->object();
  BufferControl::Release(object.get());
  engine.Frame(0.02f);
  EXPECT_FALSE(object);
}

// Runs on an engine of its own instead of the fixture, because the first half needs share() to be
// null.
TEST(GameControlStatics, DoNothingOutsideTheArcade) {
  engine::Engine engine;
  ASSERT_EQ(GameControl::share(), nullptr);
  GameControl::AddEarnedGP(120);
  GameControl::AddEarnedMass(5000);
  auto* solar = engine::CreateObject("Solar")->AddComponent<SolarSystem>();
  EXPECT_FALSE(GameControl::isPlayerSolar(solar));

  auto* control = engine::CreateObject("GameControl")->AddComponent<GameControl>();
  ASSERT_EQ(GameControl::share(), control);
  EXPECT_EQ(control->earnedGP, 0); // nothing was kept from before
  EXPECT_EQ(control->earnedMass, 0);
  EXPECT_FALSE(GameControl::isPlayerSolar(solar)); // no system loaded yet
  control->mySolar = solar;
  EXPECT_TRUE(GameControl::isPlayerSolar(solar));
  EXPECT_FALSE(GameControl::isPlayerSolar(nullptr));
  GameControl::AddEarnedGP(120);
  GameControl::AddEarnedGP(3);
  GameControl::AddEarnedMass(2'000'000'000);
  // The plain sum would be 4,000,000,000, above the int maximum of 2,147,483,647.
  GameControl::AddEarnedMass(2'000'000'000); // stops at the limit instead of wrapping
  EXPECT_EQ(control->earnedGP, 123);
  EXPECT_EQ(control->earnedMass, std::numeric_limits<int>::max());
  control->ConfigRadarRadius(40.0f);
  EXPECT_EQ(control->removeRadius, 75.0f);

  engine::Destroy(&control->object());
  engine.Frame(0.02f);
  EXPECT_EQ(GameControl::share(), nullptr);
  // solar still exists here, so the false answer comes from the missing control alone.
  EXPECT_FALSE(GameControl::isPlayerSolar(solar));
}

} // namespace
} // namespace game::testing
