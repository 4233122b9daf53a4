// Fields of loose asteroids and the debris of destroyed bodies: piece counts, masses, places and speeds.
#include "game/bodies/AsteroidControl.h"
#include "game/support/ArcadeFixture.h"

#include <glm/geometric.hpp>
#include <vector>

namespace game::testing {
namespace {

// Collects the asteroids directly under parent, in child order. The result is a separate list of
// pointers, so a caller can walk it and call BeDestroy on each one, although that takes the child
// away from parent.
std::vector<AsteroidControl*> Loose(engine::Object* parent) {
  std::vector<AsteroidControl*> out;
  for (engine::Transform* child : parent->transform().children())
    if (auto* a = child->object().GetComponent<AsteroidControl>()) out.push_back(a);
  return out;
}

TEST(AsteroidExplosion, PieceCountFollowsTheBodysMass) {
  struct Case {
    int mass, pieces;
  };
  // Each limit is tested with its own value and the next one up; the limit itself still belongs to
  // the smaller count: 2000 gives 15 pieces, 2001 gives 20.
  const Case cases[] = {{0, 15},     {2000, 15},   {2001, 20},    {5000, 20},    {5001, 30},
                        {10000, 30}, {10001, 40},  {30000, 40},   {30001, 50},   {60000, 50},
                        {60001, 60}, {120000, 60}, {120001, 100}, {1000000, 100}};
  for (const Case& c : cases) EXPECT_EQ(AsteroidCreator::ExplosionPieceCount(c.mass), c.pieces) << c.mass;
}

using AsteroidFieldTest = ArcadeFixture;

TEST_F(AsteroidFieldTest, ExplosionCarriesAFifthOfTheMassAtMost60000) {
  struct Case {
    int mass, pieces, minEach, maxEach;
  };
  // 2000 / 5 = 400 over 15: 26 each plus int [0, 133 / 15 = 8); 1,000,000 -> 300000 / 5 = 60000 over 100: 600 plus
  // int [0, 200).
  const Case cases[] = {{2000, 15, 26, 33}, {2001, 20, 20, 25}, {1000000, 100, 600, 799}};
  // For 2001 the share is still 400, now over 20 pieces: 20 each plus int [0, 133 / 20 = 6), so 20
  // to 25. The random extra makes the total vary, so the bounds are checked per piece.
  for (const Case& c : cases) {
    creator->CreateAsteroidExplosion(glm::vec3(4.0f, 0.0f, -3.0f), 5.0f, c.mass);
    std::vector<AsteroidControl*> debris = Loose(asteroids);
    ASSERT_EQ(static_cast<int>(debris.size()), c.pieces) << c.mass;
    for (AsteroidControl* a : debris) {
      EXPECT_GE(a->mass, c.minEach);
      EXPECT_LE(a->mass, c.maxEach);
      // No direction: every piece starts at the body and flies apart at [1, speed] x [0.95, 1.05].
      EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(4.0f, 0.0f, -3.0f)), 1e-4f);
      EXPECT_GE(a->speed, 0.95f - 1e-4f);
      EXPECT_LE(a->speed, 5.25f + 1e-4f);
      EXPECT_NEAR(glm::length(a->direction), 1.0f, 1e-4f);
      EXPECT_EQ(a->direction.y, 0.0f);
      // Handing every piece back empties the parent, so the next case counts just its own debris.
      a->BeDestroy();
    }
    ASSERT_EQ(asteroids->transform().childCount(), 0);
  }
}

TEST_F(AsteroidFieldTest, FieldSharesItsMassAndSpreadsOverTheArea) {
  creator->ConfigAsteroidArea(glm::vec3(10.0f, 7.0f, 20.0f), 2.0f, glm::vec3(1.0f, 0.0f, 0.0f));
  creator->CreateAsteroidArea(3, 300, 5.0f);
  std::vector<AsteroidControl*> field = Loose(asteroids);
  ASSERT_EQ(field.size(), 3u);
  for (AsteroidControl* a : field) {
    EXPECT_GE(a->mass, 100); // 300 / 3 plus int [0, 100 / 3 = 33)
    EXPECT_LE(a->mass, 132);
    const glm::vec3 p = a->transform().position();
    EXPECT_EQ(p.y, 0.0f); // the field lies in the plane, whatever the height of its centre
    // The spread of 5 is checked on x and z separately, so a piece in a corner of the square
    // passes although it lies further than 5 from the centre.
    EXPECT_LE(std::abs(p.x - 10.0f), 5.0f + 1e-4f);
    EXPECT_LE(std::abs(p.z - 20.0f), 5.0f + 1e-4f);
    // Nominal 2 varied by +-5 % twice: once for the field, once in Config.
    EXPECT_GE(a->speed, 2.0f * 0.95f * 0.95f - 1e-4f);
    EXPECT_LE(a->speed, 2.0f * 1.05f * 1.05f + 1e-4f);
    // (1, 0, 0) varied per axis stays (1, 0, 0).
    EXPECT_NEAR(a->direction.x, 1.0f, 1e-5f);
  }
}

TEST_F(AsteroidFieldTest, FieldWithoutDirectionStartsAtItsCentre) {
  creator->ConfigAsteroidArea(glm::vec3(-3.0f, 2.0f, 8.0f), 3.0f, glm::vec3(0.0f));
  EXPECT_TRUE(creator->isNoDirection);
  // Without a direction the spread of 50 has no effect and the centre's height of 2 is kept, while
  // the field with a direction above is laid at y = 0.
  creator->CreateAsteroidArea(6, 600, 50.0f);
  for (AsteroidControl* a : Loose(asteroids))
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(-3.0f, 2.0f, 8.0f)), 1e-4f);
}

TEST_F(AsteroidFieldTest, FieldOfNoAsteroidsMakesNothing) {
  creator->ConfigAsteroidArea(glm::vec3(0.0f), 3.0f);
  creator->CreateAsteroidArea(0, 500, 4.0f);
  EXPECT_EQ(asteroids->transform().childCount(), 0);
}

TEST_F(AsteroidFieldTest, AsteroidsComeBackFromThePoolConfiguredAfresh) {
  creator->ConfigAsteroidArea(glm::vec3(0.0f), 3.0f);
  creator->CreateAsteroidArea(4, 400, 4.0f);
  std::vector<AsteroidControl*> first = Loose(asteroids);
  ASSERT_EQ(first.size(), 4u);
  // Leaves traces of a finished capture: without a reset on reuse, an asteroid would come back
  // already absorbed, with 1 left on its countdown.
  first[0]->captureTime = 1.0f;
  first[0]->absorbed = true;
  for (AsteroidControl* a : first) a->BeDestroy();
  EXPECT_EQ(asteroids->transform().childCount(), 0);
  EXPECT_EQ(pool->GetBufferPlace("Asteroid")->childCount(), 4);

  creator->CreateAsteroidArea(5, 500, 4.0f);
  std::vector<AsteroidControl*> second = Loose(asteroids);
  ASSERT_EQ(second.size(), 5u);
  EXPECT_EQ(pool->GetBufferPlace("Asteroid")->childCount(), 0);
  int reused = 0;
  for (AsteroidControl* a : second) {
    // Compares by address: 4 asteroids wait in the pool and 5 are asked for, so all 4 are used
    // again and one is new.
    for (AsteroidControl* b : first) reused += a == b;
    EXPECT_TRUE(a->object().activeSelf());
    EXPECT_EQ(a->object().name(), "Asteroid");
    EXPECT_EQ(a->captureTime, AsteroidControl::kInitialCaptureTime);
    EXPECT_FALSE(a->absorbed);
  }
  EXPECT_EQ(reused, 4);
}

TEST_F(AsteroidFieldTest, SameSeedGivesTheSameField) {
  // Reads the masses in child order before returning the pieces; the next explosion then starts
  // with an empty parent, and its list holds no piece of the first.
  auto masses = [&] {
    std::vector<int> out;
    for (AsteroidControl* a : Loose(asteroids)) out.push_back(a->mass);
    for (AsteroidControl* a : Loose(asteroids)) a->BeDestroy();
    return out;
  };
  engine::Random::InitState(7u);
  creator->CreateAsteroidExplosion(glm::vec3(0.0f), 4.0f, 50000);
  const std::vector<int> a = masses();
  engine::Random::InitState(7u);
  creator->CreateAsteroidExplosion(glm::vec3(0.0f), 4.0f, 50000);
  EXPECT_EQ(a, masses());
}

TEST_F(AsteroidFieldTest, RemovalLoopReturnsFarAsteroidsOneAtATime) {
  engine::Object* player = engine::CreateObject("Player");
  creator->ConfigAsteroidArea(glm::vec3(0.0f), 0.001f, glm::vec3(0.0f));
  creator->CreateAsteroidArea(3, 30, 1.0f);
  std::vector<AsteroidControl*> rocks = Loose(asteroids);
  rocks[0]->transform().SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
  rocks[2]->transform().SetPosition(glm::vec3(0.0f, 0.0f, 80.0f));
  // Speed 0 keeps the rocks where they were put, at 100, 0 and 80 from the player against a
  // removal radius of 50.
  for (AsteroidControl* a : rocks) a->speed = 0.0f;
  creator->ConfigRemoveRadius(&player->transform(), 50.0f);

  engine.RunFrames(3, 0.02f); // 0.06 s: one check, child 0 is far
  EXPECT_EQ(asteroids->transform().childCount(), 2);
  engine.RunFrames(3, 0.02f); // the next check: child 0 is near, child 1 (the far one) goes
  EXPECT_EQ(asteroids->transform().childCount(), 1);
  // Another 0.6 s leaves time for many more checks, and the near rock has to outlast them.
  engine.RunFrames(30, 0.02f);
  ASSERT_EQ(asteroids->transform().childCount(), 1);
  EXPECT_EQ(&asteroids->transform().GetChild(0)->object(), &rocks[1]->object());
}

} // namespace
} // namespace game::testing
